/*
 * Gives the farm's event names as shared string constants, so that the code raising an event and
 * the code listening for it use one spelling.
 */
#pragma once

#include <QString>

// The farm's own bus events; each name is its constant's own name. Icon taps travel as "data".
struct UIEvent
{
    // Being static inline, the constants can be defined in a header that several source files
    // include.
    static inline const QString SELECT_SEED_EVENT = QStringLiteral("SELECT_SEED_EVENT");
    static inline const QString SELECT_USER_SEED_EVENT = QStringLiteral("SELECT_USER_SEED_EVENT");
    static inline const QString SCENE_BOX_USER_CHANGE = QStringLiteral("SCENE_BOX_USER_CHANGE");
    static inline const QString LAND_USER_CHANGE = QStringLiteral("LAND_USER_CHANGE");
    static inline const QString SELECT_USER_ITEM = QStringLiteral("SELECT_USER_ITEM");
    static inline const QString UPDATE_USERINFO = QStringLiteral("UPDATE_USERINFO");
    static inline const QString UPDATE_WAREHOUSE = QStringLiteral("UPDATE_WAREHOUSE");
    static inline const QString SHOW_QUESTION = QStringLiteral("SHOW_QUESTION");
    static inline const QString QUESTION_ANSWERED = QStringLiteral("QUESTION_ANSWERED");
    static inline const QString UPDATE_FRIENDLIST = QStringLiteral("UPDATE_FRIENDLIST");

    // Lower case, unlike the constant's name: a comparison with "DATA" would fail, since QString
    // compares case-sensitively.
    static inline const QString DATA = QStringLiteral("data");
};
