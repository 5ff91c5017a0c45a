#pragma once

#include "engine/media/PictureLoader.h"

namespace engine::net {

class Transport;

// A picture loader's fetch through `transport`: each address a streamed download. Once the
// transport is gone, a fetch fails with kIoError.
media::PictureLoader::Fetch pictureFetch(Transport &transport);

} // namespace engine::net
