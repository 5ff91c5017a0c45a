#pragma once

#include "Answer.h"
#include "FarmLandRoutes.h"
#include "Request.h"

namespace devserver {

// The farm server's pages. Each area's pages answer from their own routes; a known page that
// no area serves yet answers "not yet served", which the app ignores quietly.
class FarmRoutes
{
public:
    FarmRoutes(const Content &content, AccountStore &accounts, FarmClock clock);
    Answer handle(const Request &request);

private:
    FarmLandRoutes m_land;
};

} // namespace devserver
