#pragma once

#include <QList>
#include <QString>

#include <optional>

// One element of the chapter catalogue: the attributes a row of the chapter tree reads (a missing
// one reads as empty text) and the child elements, in document order. Element names carry no meaning.
struct CatalogElement
{
    QString label;
    QString id;
    QString isChange;
    QString tag;
    QString type;
    QList<CatalogElement> children;
};

// Reads the catalogue's XML text. Text that is not well-formed XML, or that declares a DTD, or whose
// elements nest deeper than a tree can show, gives nothing.
struct CatalogXml
{
    static constexpr int MAX_DEPTH = 16;
    static std::optional<CatalogElement> parse(const QString &xml);
};
