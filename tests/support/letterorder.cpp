// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letterorder.h"

// Holds two fixed tables whose row order is the order of the questions. Each is built on its first
// call and then returned by reference, so later calls give the same list.
const QList<LetterInOrder> &vowelOrder()
{
    static const QList<LetterInOrder> order = {
        {"ai", "Label10"}, {"aa", "Label3"},  {"i", "Label4"}, {"uu", "Label7"},
        {"e", "Label8"},   {"oo", "Label12"}, {"a", "Label2"}, {"au", "Label13"},
        {"ee", "Label9"},  {"ii", "Label5"},  {"u", "Label6"}, {"o", "Label11"},
    };
    return order;
}

// Label names belong to one test's window: Label10 is pa here but ai in vowelOrder(), so the
// tables cannot be mixed.
const QList<LetterInOrder> &consonantOrder()
{
    static const QList<LetterInOrder> order = {
        {"zha", "Label16"}, {"t8a", "Label6"}, {"va", "Label15"},  {"nja", "Label5"},
        {"la", "Label14"},  {"ca", "Label4"},  {"ra", "Label13"},  {"nga", "Label3"},
        {"ya", "Label12"},  {"ka", "Label2"},  {"l9a", "Label17"}, {"n3a", "Label7"},
        {"r6a", "Label18"}, {"tha", "Label8"}, {"n2a", "Label19"}, {"pa", "Label10"},
        {"sa", "Label20"},  {"nda", "Label9"}, {"ma", "Label11"},  {"sha", "Label21"},
        {"ja", "Label22"},  {"ha", "Label23"},
    };
    return order;
}
