// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QtGlobal>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// After the program's own first two lines, the usage is the same for every program.
constexpr char options[] =
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The toolkit's own options, such as -platform NAME or -display NAME, are accepted.\n"
    "QT_QPA_PLATFORM=offscreen runs the windows without a display.\n";

// The toolkit's options that take a value (the next argument), and those that stand
// alone; it takes them with one dash or two.
constexpr std::array toolkitOptionsWithValue{
    "platform",        "platformpluginpath", "platformtheme", "plugin",  "display", "geometry",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session", "style",   "stylesheet"};
constexpr std::array toolkitFlags{"reverse", "widgetcount"};

bool isOneOf(std::string_view name, const auto &names)
{
    for (std::string_view known : names)
        if (name == known)
            return true;
    return false;
}

void printUsage(const CommandLine::Program &program)
{
    std::printf("Usage: %s [-h | --help | --version]\n%s\n", program.name, program.description);
    std::fputs(options, stdout);
}

int refuse(const CommandLine::Program &program, const char *what, const char *argument)
{
    std::fprintf(stderr, "%s: %s '%s' (see %s --help)\n", program.name, what, argument,
                 program.name);
    return 2;
}

// The toolkit opens a window system only through a platform; one chosen by the
// user (offscreen, say) is taken at its word. Otherwise the windows need a display.
bool displayFound(bool platformChosen, bool displayChosen)
{
    return platformChosen || displayChosen || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

std::optional<int> CommandLine::handle(const Program &program, int argc, char *argv[])
{
    bool platformChosen = false;
    bool displayChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            printUsage(program);
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s " MIRADOLE_VERSION "\n", program.name);
            return 0;
        }
        if (argument.size() < 2 || argument[0] != '-')
            return refuse(program, "unexpected argument", argv[i]);

        const std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
        if (isOneOf(name, toolkitFlags))
            continue;
        if (!isOneOf(name, toolkitOptionsWithValue))
            return refuse(program, "unknown option", argv[i]);
        if (++i == argc)
            return refuse(program, "missing value for", argv[i - 1]);
        platformChosen = platformChosen || name == "platform";
        displayChosen = displayChosen || name == "display";
    }

    if (!displayFound(platformChosen, displayChosen)) {
        std::fprintf(
            stderr,
            "%s: no display was found (DISPLAY and WAYLAND_DISPLAY are not set): "
            "start it in a desktop session; to run the tests headless, use ./course test\n",
            program.name);
        return 1;
    }
    return std::nullopt;
}
