#pragma once

#include "support/SuiteRunner.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// The suites of this area register themselves (TEMPLATE_TEST), and share a few lesson builders.
namespace templatetest {

std::vector<qxtest::SuiteFactory> &registry();

template <typename T> struct Register
{
    Register()
    {
        registry().push_back([] { return std::unique_ptr<QObject>(new T); });
    }
};

// A PNG of one colour.
QByteArray png(int width, int height, QRgb colour = 0xff88aacc);
// The label list of a reading lesson: the dropped first entry, then one entry per frame given,
// named "page" + its number from 1.
QByteArray labelList(const QList<double> &frames);
// A lesson movie compiled from its JSON source (symbols and a root; the rest is filled in).
QByteArray movie(const QJsonObject &source);
// A text lesson as KWXSYI reads it: "wz" (`frames` frames, a narration track over them) and "tp"
// (as many frames); or as KWXSER reads it: "qwe" holding "wenzi_mc" (with "touming") and "shz_mc".
QByteArray lowerGradeLesson(int frames);
QByteArray upperGradeLesson(int frames);
// A long text page "ball" `pageHeight` high (or a lesson without it).
QByteArray knowledgeLesson(double pageHeight, bool withBall = true);

} // namespace templatetest

#define TEMPLATE_TEST(Class) static templatetest::Register<Class> registerTest##Class;
