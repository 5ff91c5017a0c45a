/*
 * Packs mode and start data into one QVariant; the listener runs before send() returns.
 */
#include "MEvent/ModeChangeRequest.h"

#include "Global.h"
#include "MEvent/Mode.h"

void ModeChangeRequest::send(const QString &model, const QVariant &obj)
{
    Global::dispatchEvent(Mode::CHANGE_MODE, QVariant::fromValue(ModeChangeRequest{model, obj}));
}
