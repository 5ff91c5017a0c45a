#pragma once

#include <QJsonArray>
#include <QList>

#include <functional>

// Shuffling of lists (question lists of the quiz screens).
struct SeeArray
{
    // A number in [0, 1). Tests install their own source to make a shuffle reproducible.
    using RandomSource = std::function<double()>;
    static void setRandomSource(RandomSource source);
    static double random();

    // A shuffled copy of `arr` (Fisher-Yates from the end); the input is never changed.
    template <typename T> static QList<T> isRandom(const QList<T> &arr)
    {
        QList<T> copy = arr;
        for (qsizetype i = copy.size(); i >= 1; --i) {
            auto j = static_cast<qsizetype>(random() * double(i));
            if (j >= i)
                j = i - 1; // a source that returns 1.0 must not index past the end
            if (j != i - 1)
                copy.swapItemsAt(i - 1, j);
        }
        return copy;
    }
    static QJsonArray isRandom(const QJsonArray &arr)
    {
        return QJsonArray::fromVariantList(isRandom(arr.toVariantList()));
    }
};
