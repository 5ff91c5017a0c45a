#pragma once

#include "Answer.h"
#include "Request.h"

namespace devserver {

// The farm server's pages. The farm and study-circle work fills them in; until then each
// known page answers "not yet served", which the app ignores quietly.
class FarmRoutes
{
public:
    Answer handle(const Request &request);
};

} // namespace devserver
