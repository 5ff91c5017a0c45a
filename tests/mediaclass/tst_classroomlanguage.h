#pragma once

#include <QObject>

// The language templates opened from the classroom's catalogue against the stand-in server:
// 汉语拼音 (the spelling board, a sector tapped, stepped on to the next lesson), 学生字 (a page-2
// character with its strokes and words) and 单词游戏 (an eight-word game to its panel, stepped on),
// nothing of one left playing when the next comes.
class TestClassroomLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pinyinAndCharacters();
    void wordGame();
};
