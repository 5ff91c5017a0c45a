#pragma once

#include <QObject>

// The bundled CJK font and the families that resolve to it.
class TestFont : public QObject
{
    Q_OBJECT
private slots:
    void familiesResolveToGlyphs_data();
    void familiesResolveToGlyphs();
    void textFieldDrawsGlyphs();
    void pinyinThirdToneDraws_data();
    void pinyinThirdToneDraws();
    void textFieldBoundsHugeSizes_data();
    void textFieldBoundsHugeSizes();
    void changedTextRedraws_data();
    void changedTextRedraws();
};
