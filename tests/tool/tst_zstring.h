/*
 * Qt Test pairs a test with its table by name, so a slot and its _data() slot must be renamed
 * together.
 */
#pragma once

#include <QObject>

// Formatting, shuffling and record tools.
class TestZString : public QObject
{
    Q_OBJECT
private slots:
    void switchDate_data();
    void switchDate();
    void fillZero_data();
    void fillZero();
    void replaceStr_data();
    void replaceStr();
    void removeAllBlack_data();
    void removeAllBlack();
    void isRandomLeavesInputAndFollowsTheSource();
    void isRandomOfShortLists();
    void isRandomKeepsEveryElement();
    void keyLength();
    void deleteKeyLeavesNoTraceInJson();
};
