#pragma once

// Registers the root class of every lesson template with the movie class registry. The app, the
// snapshot tool and the tests call it once at start, before any template file is loaded: a
// registration in a file of the static library alone would be dropped by the linker.
void registerTemplateClasses();
