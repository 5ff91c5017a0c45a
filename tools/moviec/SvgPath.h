#pragma once

#include <QPainterPath>
#include <QString>

namespace moviec {

// Reads the path data of SVG's "d" attribute (M L H V C S Q T Z, absolute and relative; no arcs).
QPainterPath parseSvgPath(const QString &d, QString *error);

} // namespace moviec
