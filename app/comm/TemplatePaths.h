/*
 * Holds the relative paths of the lesson-template modules and tells whether a given path is one of
 * them. The paths are put together from a common folder and extension, and isModulePath compares
 * against the list that all() returns.
 */
#pragma once

#include <QString>
#include <QStringList>

// The lesson-template modules shipped in the installation folder's swf/temp/.
// Only a path equal to one of these is ever read as a local file.
struct TemplatePaths
{
    // FOLDER and EXTENSION must stay above the paths, which are built from them in the order of
    // definition.
    static inline const QString FOLDER = QStringLiteral("swf/temp/");
    static inline const QString EXTENSION = QStringLiteral(".swf");

    static inline const QString YWFLFD_MD_URL = FOLDER + QStringLiteral("YWFLFD") + EXTENSION;
    static inline const QString SXSWXL_MD_URL = FOLDER + QStringLiteral("SXSWXL") + EXTENSION;
    static inline const QString YYYFJJ_MD_URL = FOLDER + QStringLiteral("YYYFJJ") + EXTENSION;
    static inline const QString KWLDMB_MD_URL = FOLDER + QStringLiteral("KWLDMB") + EXTENSION;
    static inline const QString KWXSYI_MD_URL = FOLDER + QStringLiteral("KWXSYI") + EXTENSION;
    static inline const QString KWXSER_MD_URL = FOLDER + QStringLiteral("KWXSER") + EXTENSION;
    static inline const QString DCXXYI_MD_URL = FOLDER + QStringLiteral("DCXXYI") + EXTENSION;
    static inline const QString YYYXSQQ_MD_URL = FOLDER + QStringLiteral("YYYXSQQ") + EXTENSION;
    static inline const QString YWXSZ_MD_URL = FOLDER + QStringLiteral("YWXSZ") + EXTENSION;
    // The file name differs from the constant's name here: the path is swf/temp/CZYWTY.swf.
    static inline const QString YWCYJL_MD_URL = FOLDER + QStringLiteral("CZYWTY") + EXTENSION;
    static inline const QString YWHYPY_MD_URL = FOLDER + QStringLiteral("YWHYPY") + EXTENSION;

    static QStringList all()
    {
        // A new path constant has to be added here too, or isModulePath rejects it.
        return {YWFLFD_MD_URL, SXSWXL_MD_URL,  YYYFJJ_MD_URL, KWLDMB_MD_URL, KWXSYI_MD_URL, KWXSER_MD_URL,
                DCXXYI_MD_URL, YYYXSQQ_MD_URL, YWXSZ_MD_URL,  YWCYJL_MD_URL, YWHYPY_MD_URL};
    }
    // The match is exact and case-sensitive.
    static bool isModulePath(const QString &path) { return all().contains(path); }
};
