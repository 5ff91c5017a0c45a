#pragma once

namespace engine::media {

// Whether the user lets the app use a device: not asked yet, allowed, or refused.
enum class Permission
{
    Undetermined,
    Granted,
    Refused
};

} // namespace engine::media
