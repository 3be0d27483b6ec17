#include "messages.h"

#include "services.h"

void ShowMessage(const QString &text)
{
    Services::current().showMessage(text);
}
