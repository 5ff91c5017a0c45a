#pragma once

// The overlay's question components, for the media classroom and its lesson templates:
// Choice, Completion and TFNG (hosted by a template's practice panel for the question types
// "choose", "fill" and "tfng"), their items, and the exercise panel's variants EChoice,
// ECompletion and ETfng. See Component for the contract and the order a host calls it in.
#include "overlay/topic/Choice.h"
#include "overlay/topic/ChoiceItem.h"
#include "overlay/topic/Completion.h"
#include "overlay/topic/CompletionItem.h"
#include "overlay/topic/Component.h"
#include "overlay/topic/EChoice.h"
#include "overlay/topic/ECompletion.h"
#include "overlay/topic/ETfng.h"
#include "overlay/topic/TFNG.h"
#include "overlay/topic/TFNGItem.h"
