#pragma once

#include "engine/anim/Tween.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

namespace engine::anim {

class Juggler;

// The running tweens of one juggler, advanced once per frame. Tweener reaches the main
// juggler's runner; tests and tools may use a runner of their own juggler directly.
class TweenRunner
{
public:
    explicit TweenRunner(Juggler *juggler);
    ~TweenRunner();
    TweenRunner(const TweenRunner &) = delete;
    TweenRunner &operator=(const TweenRunner &) = delete;

    void to(QObject *target, double seconds, const TweenProps &props, TweenOptions opts);
    void from(QObject *target, double seconds, const TweenProps &props, TweenOptions opts);
    void killTweensOf(QObject *target);
    void killAll();
    bool isTweening(QObject *target) const;
    int count() const;

    void advance(qint64 nowTicks);

private:
    struct Tween;
    struct Target
    {
        QMetaObject::Connection destroyed;
        std::vector<Tween *> tweens;
    };

    void add(QObject *target, double seconds, const TweenProps &props, TweenOptions opts, bool isFrom);
    void begin(Tween &tween);
    void takeOver(Tween &tween);
    void kill(Tween &tween);
    void compact();
    void onTargetDestroyed(QObject *target);

    Juggler *m_juggler;
    std::vector<std::unique_ptr<Tween>> m_tweens;
    QHash<QObject *, Target> m_targets;
    int m_depth = 0;
    bool m_dirty = false;
};

} // namespace engine::anim
