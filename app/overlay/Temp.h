#pragma once

#include "comm/TemplatePaths.h"

#include <QString>
#include <QStringList>

// Which lesson-template module opens a course resource. Stateless.
struct Temp
{
    Temp() = delete;

    static inline const QString YWFLFD_MD_URL = TemplatePaths::YWFLFD_MD_URL;
    static inline const QString SXSWXL_MD_URL = TemplatePaths::SXSWXL_MD_URL;
    static inline const QString YYYFJJ_MD_URL = TemplatePaths::YYYFJJ_MD_URL;
    static inline const QString KWLDMB_MD_URL = TemplatePaths::KWLDMB_MD_URL;
    static inline const QString KWXSYI_MD_URL = TemplatePaths::KWXSYI_MD_URL;
    static inline const QString KWXSER_MD_URL = TemplatePaths::KWXSER_MD_URL;
    static inline const QString DCXXYI_MD_URL = TemplatePaths::DCXXYI_MD_URL;
    static inline const QString YYYXSQQ_MD_URL = TemplatePaths::YYYXSQQ_MD_URL;
    static inline const QString YWXSZ_MD_URL = TemplatePaths::YWXSZ_MD_URL;
    static inline const QString YWCYJL_MD_URL = TemplatePaths::YWCYJL_MD_URL; // the module CZYWTY
    static inline const QString YWHYPY_MD_URL = TemplatePaths::YWHYPY_MD_URL;

    static const QStringList &grade_s();

    // `value`: edition, grade, subject and model joined by ",". The module's path in the app
    // folder, or the empty text when none fits. A value of fewer than three parts comes back
    // with "?id=" and a random number appended (a one-off address for a plain path).
    static QString getTemplate(const QString &value);
};
