/*
 * Builds a tree of CatalogElement in one streaming pass, or returns nothing if the XML is
 * malformed, has no root or breaks a rule below. The list `open` is the path from the root to the
 * current element: a start tag pushes, an end tag pops.
 */
#include "display/CatalogXml.h"

#include <QXmlStreamReader>

std::optional<CatalogElement> CatalogXml::parse(const QString &xml)
{
    QXmlStreamReader reader(xml);
    CatalogElement root;
    QList<CatalogElement *> open; // the element being filled at each depth
    bool seenRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Predefined entities such as &amp; arrive as plain characters, so they still pass.
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            CatalogElement *element = nullptr;
            if (open.isEmpty()) {
                if (seenRoot)
                    return std::nullopt;
                seenRoot = true;
                element = &root;
            } else {
                // The root counts as one open element, so the deepest tree accepted has MAX_DEPTH
                // + 1 levels.
                if (open.size() > MAX_DEPTH)
                    return std::nullopt;
                // Appending may move earlier siblings, but those are closed, so no pointer in
                // `open` is left dangling.
                open.last()->children.append(CatalogElement{});
                element = &open.last()->children.last();
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            // An absent attribute becomes an empty string, not a failure.
            element->label = attributes.value(QStringLiteral("label")).toString();
            element->id = attributes.value(QStringLiteral("id")).toString();
            element->isChange = attributes.value(QStringLiteral("isChange")).toString();
            element->tag = attributes.value(QStringLiteral("tag")).toString();
            element->type = attributes.value(QStringLiteral("type")).toString();
            open.append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        default:
            break;
        }
    }
    // An error also ends the loop, so a truncated document is caught here.
    if (reader.hasError() || !seenRoot)
        return std::nullopt;
    return root;
}
