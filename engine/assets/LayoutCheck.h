#pragma once

#include <QJsonObject>
#include <QString>

namespace engine::assets::detail {

// Checks every number of a pack's layout data against the range its key allows, before any of
// them reaches a display object (font sizes become integers, sizes become pictures). Returns the
// first problem, naming the symbol, or an empty text.
QString checkLayoutNumbers(const QJsonObject &data);

} // namespace engine::assets::detail
