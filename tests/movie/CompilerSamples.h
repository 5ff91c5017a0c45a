#pragma once

#include <QString>

#include <vector>

// Compiler sources kept out of the test class (moc cannot read raw string literals).
extern const char *const kGoodSource;
extern const char *const kSpans;
extern const char *const kFilesSource;

struct BadSource
{
    const char *name;
    QString json;
    QString expected;
};
std::vector<BadSource> badCompilerSources();
