/*
 * Declares Qt Test cases as private slots, which the test runner finds through the meta-object
 * system; a slot ending in _data fills the table of rows for the slot named without that suffix.
 */
#pragma once

#include <QObject>

// The borrowed input field over the view.
class TestTextInput : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTextSelectedAndFocus_data();
    void opensWithTextSelectedAndFocus();
    void focusLostCarriesText_data();
    void focusLostCarriesText();
    void characterLimit_data();
    void characterLimit();
    void inputMethodCommitIsLimitedToo();
    void passwordShowsBullets();
    void placedOverTheView();
    void multiLineVariant();
    void goneWhileOpen_data();
    void goneWhileOpen();
    void textChangedAfterEachEdit_data();
    void textChangedAfterEachEdit();
    void growsAndSwitchesLines();
    void overlayRectOfAGpuText();
    void inputTextEditsInPlace();
    void inputTextGoneWhileEditing();
};
