/*
 * Compile-time strings that name the application and its organization.
 */
#pragma once

namespace qx {
inline constexpr const char *kAppName = "qxapp";
inline constexpr const char *kOrganization = "qx";
} // namespace qx
