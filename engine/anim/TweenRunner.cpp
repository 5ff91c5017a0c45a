/*
 * Turns tween requests into property writes, one round per frame. add binds the named properties
 * to channels and stores the tween both in m_tweens, which owns it, and in a record per target. On
 * each frame advance first starts the tweens that are due, which may take properties from older
 * ones, then writes the new values and runs the completion callbacks. Killing only marks a tween
 * dead; compact deletes it once no advance is under way, because callbacks may add or kill tweens
 * while the list is being walked.
 */
#include "engine/anim/TweenRunner.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/base/Log.h"

#include <QEasingCurve>
#include <QMetaProperty>

#include <array>
#include <cmath>

namespace engine::anim {

namespace {

const QEasingCurve &curveFor(Ease ease)
{
    // The order must match the Ease enum, whose value is the index here. A value beyond the table
    // falls back to linear.
    static const std::array<QEasingCurve, 8> curves = {
        QEasingCurve(QEasingCurve::Linear),   QEasingCurve(QEasingCurve::InQuad),
        QEasingCurve(QEasingCurve::OutQuad),  QEasingCurve(QEasingCurve::InOutQuad),
        QEasingCurve(QEasingCurve::OutQuint), QEasingCurve(QEasingCurve::OutElastic),
        QEasingCurve(QEasingCurve::OutBack),  QEasingCurve(QEasingCurve::OutBounce),
    };
    const auto index = size_t(ease);
    return curves[index < curves.size() ? index : 0];
}

enum class Kind
{
    Double,
    Float,
    Int,
    UInt,
    LongLong,
    ULongLong
};

// Sorts a property's type into the kinds that can be written back, and returns false for any
// other, such as a string or a bool.
bool kindOf(QMetaType type, Kind &kind)
{
    switch (type.id()) {
    case QMetaType::Double:
        kind = Kind::Double;
        return true;
    case QMetaType::Float:
        kind = Kind::Float;
        return true;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
        kind = Kind::Int;
        return true;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
        kind = Kind::UInt;
        return true;
    case QMetaType::LongLong:
        kind = Kind::LongLong;
        return true;
    case QMetaType::ULongLong:
        kind = Kind::ULongLong;
        return true;
    default:
        return false;
    }
}

// Gives the value the property's own kind. This matters for dynamic properties, since setProperty
// stores whatever type it is handed: an int property would turn into a double.
QVariant variantOf(Kind kind, double value)
{
    switch (kind) {
    case Kind::Double:
        return QVariant(value);
    case Kind::Float:
        return QVariant(float(value));
    case Kind::Int:
        return QVariant(int(std::lround(value)));
    case Kind::UInt:
        // Clamped because some curves overshoot. Going from 10 to 0 with an eased value of 1.1
        // gives -1, which an unsigned property cannot hold.
        return QVariant(uint(std::lround(std::max(0.0, value))));
    case Kind::LongLong:
        return QVariant(qlonglong(std::llround(value)));
    case Kind::ULongLong:
        return QVariant(qulonglong(std::llround(std::max(0.0, value))));
    }
    return QVariant(value);
}

// One property of one tween, its meta property looked up once.
struct Channel
{
    QByteArray name;
    QMetaProperty property; // invalid for a dynamic property
    Kind kind = Kind::Double;
    TweenValue value = 0.0;
    double start = 0;
    double end = 0;
    // Cleared when another tween takes this property over; the channel then stays in the list but
    // is no longer written.
    bool active = true;

    // Finds the property once and notes its kind. A declared property comes before a dynamic one
    // of the same name, and a dynamic one must already hold a number, as its type is read from the
    // current value. On failure it warns and the caller leaves the channel out.
    bool bind(QObject *target)
    {
        const QMetaObject *meta = target->metaObject();
        const int index = meta->indexOfProperty(name.constData());
        if (index >= 0) {
            const QMetaProperty found = meta->property(index);
            if (!found.isWritable() || !kindOf(found.metaType(), kind)) {
                qCWarning(lcEngine) << "cannot tween" << meta->className() << name
                                    << "(not a writable number)";
                return false;
            }
            property = found;
            return true;
        }
        const QVariant dynamic = target->property(name.constData());
        if (!dynamic.isValid() || !kindOf(dynamic.metaType(), kind)) {
            qCWarning(lcEngine) << "cannot tween" << meta->className() << name << "(no such number property)";
            return false;
        }
        return true;
    }

    double read(QObject *target) const
    {
        return (property.isValid() ? property.read(target) : target->property(name.constData())).toDouble();
    }

    void write(QObject *target, double v) const
    {
        if (property.isValid())
            property.write(target, variantOf(kind, v));
        else
            target->setProperty(name.constData(), variantOf(kind, v));
    }
};

} // namespace

TweenValue::TweenValue(const QString &offset) : m_relative(true)
{
    bool ok = false;
    m_value = offset.trimmed().toDouble(&ok);
    // A text such as "inf" can parse as a number, hence the second test. A bad offset becomes 0,
    // so the property stays at its current value.
    if (!ok || !std::isfinite(m_value)) {
        qCWarning(lcEngine) << "tween offset is not a number:" << offset;
        m_value = 0;
    }
}

// One running or waiting tween. It is allocated on its own, so the raw pointers in the target
// records hold while m_tweens grows.
struct TweenRunner::Tween
{
    QObject *target = nullptr;
    std::vector<Channel> channels;
    const QEasingCurve *curve = nullptr;
    bool linear = true;
    // Clock time at which it begins to move, with the delay already added.
    qint64 startTicks = 0;
    qint64 durationTicks = 0;
    std::function<void()> onComplete;
    // Set once start and end are known: at once for a from-tween, otherwise when the delay has
    // passed.
    bool started = false;
    bool dead = false;
};

TweenRunner::TweenRunner(Juggler *juggler) : m_juggler(juggler) {}

TweenRunner::~TweenRunner()
{
    // The connections use the juggler as their context, which may live on after this runner, and
    // their lambda would then call into a deleted object.
    for (const Target &target : std::as_const(m_targets))
        QObject::disconnect(target.destroyed);
}

void TweenRunner::to(QObject *target, double seconds, const TweenProps &props, TweenOptions opts)
{
    add(target, seconds, props, std::move(opts), false);
}

void TweenRunner::from(QObject *target, double seconds, const TweenProps &props, TweenOptions opts)
{
    add(target, seconds, props, std::move(opts), true);
}

void TweenRunner::add(QObject *target, double seconds, const TweenProps &props, TweenOptions opts,
                      bool isFrom)
{
    if (!target)
        return;
    auto tween = std::make_unique<Tween>();
    tween->target = target;
    tween->channels.reserve(size_t(props.size()));
    for (const TweenProp &prop : props) {
        Channel channel;
        channel.name = prop.name;
        channel.value = prop.value;
        // A tween left with no channels is still kept: it waits out its time and then runs
        // onComplete.
        if (channel.bind(target))
            tween->channels.push_back(std::move(channel));
    }
    tween->curve = &curveFor(opts.ease);
    tween->linear = opts.ease == Ease::Linear;
    const Clock *clock = m_juggler->clock();
    // Inside a timed call, now is the exact due time of that call. A 0.1 s tween added 6,000,000
    // ticks before the end of a frame therefore shows a progress of 0.1 on that frame.
    tween->startTicks = (clock ? clock->nowTicks() : 0) + Clock::toTicks(opts.delay);
    tween->durationTicks = Clock::toTicks(seconds);
    tween->onComplete = std::move(opts.onComplete);

    Tween *raw = tween.get();
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        Target record;
        record.destroyed = QObject::connect(target, &QObject::destroyed, m_juggler,
                                            [this](QObject *gone) { onTargetDestroyed(gone); });
        it = m_targets.insert(target, std::move(record));
    }
    it->tweens.push_back(raw);
    m_tweens.push_back(std::move(tween));

    if (isFrom) {
        // A from-tween shows its start values at once, also while its delay runs.
        for (Channel &channel : raw->channels) {
            // The current value is where a from-tween ends, and an offset counts from it. With the
            // property at 100, "-75" starts at 25 and returns to 100.
            channel.end = channel.read(target);
            channel.start = channel.value.resolve(channel.end);
        }
        // Before the first write, so that a running tween of the same property does not overwrite
        // the start value on the next frame.
        takeOver(*raw);
        raw->started = true;
        for (const Channel &channel : raw->channels)
            channel.write(target, channel.start);
    }
}

// Reads the start values only now, when the delay is over, so changes made to the property while
// the tween waited are respected.
void TweenRunner::begin(Tween &tween)
{
    for (Channel &channel : tween.channels) {
        channel.start = channel.read(tween.target);
        channel.end = channel.value.resolve(channel.start);
    }
    takeOver(tween);
    tween.started = true;
}

// Switches off the channels of the target's other started tweens that share a property name with
// this one. Tweens still waiting are left alone; they take the property over in turn when they
// begin. A tween that loses its last channel is killed and its onComplete does not run.
void TweenRunner::takeOver(Tween &tween)
{
    if (tween.channels.empty())
        return;
    auto it = m_targets.find(tween.target);
    if (it == m_targets.end())
        return;
    for (Tween *other : it->tweens) {
        // A tween without channels has nothing to lose. If it were not skipped, anyLeft would stay
        // false and it would be killed before running its callback.
        if (other == &tween || other->dead || !other->started || other->channels.empty())
            continue;
        bool anyLeft = false;
        for (Channel &theirs : other->channels) {
            if (!theirs.active)
                continue;
            for (const Channel &mine : tween.channels)
                if (mine.name == theirs.name)
                    theirs.active = false;
            anyLeft = anyLeft || theirs.active;
        }
        if (!anyLeft)
            kill(*other);
    }
}

// Marks the tween for compact and drops its callback, so a killed tween never reports completion.
// The values stay where the last frame left them.
void TweenRunner::kill(Tween &tween)
{
    tween.dead = true;
    tween.onComplete = nullptr;
    m_dirty = true;
}

void TweenRunner::advance(qint64 nowTicks)
{
    ++m_depth;
    const size_t count = m_tweens.size(); // tweens added during this frame start on the next
    // Tweens starting now take their values and properties over before any tween moves, so
    // they start from where things stood at the end of the last frame.
    for (size_t i = 0; i < count; ++i) {
        Tween &tween = *m_tweens[i];
        // Tweens begin in the order they were added. If two due on the same frame share a
        // property, both read the same start value and the later one takes it over.
        if (!tween.started && !tween.dead && nowTicks >= tween.startTicks)
            begin(tween);
    }
    for (size_t i = 0; i < count; ++i) {
        Tween &tween = *m_tweens[i];
        if (tween.dead || !tween.started || nowTicks < tween.startTicks)
            continue;
        // The time already passed counts, so a late frame lands further along the curve. Zero
        // duration gives 1.0 at once, which sets the end values on the tween's first frame.
        const double progress =
            tween.durationTicks > 0 ? double(nowTicks - tween.startTicks) / double(tween.durationTicks) : 1.0;
        if (progress < 1.0) {
            const double eased = tween.linear ? progress : tween.curve->valueForProgress(progress);
            // A 0.5 s QuadOut tween from 100 to 200 has a progress of 0.25 after 75,000,000 ticks.
            // The curve gives 0.4375, so the value is 143.75, or 144 in an int property.
            for (const Channel &channel : tween.channels)
                if (channel.active)
                    channel.write(tween.target, channel.start + (channel.end - channel.start) * eased);
            continue;
        }
        // The end value is set exactly, whatever the curve gives at 1.
        for (const Channel &channel : tween.channels)
            if (channel.active)
                channel.write(tween.target, channel.end);
        // Marked before the callback, so inside it isTweening no longer counts this tween.
        tween.dead = true;
        m_dirty = true;
        // Moved to a local first: if the callback kills the tweens of this target, kill clears the
        // member and would otherwise destroy the function while it runs.
        if (auto done = std::move(tween.onComplete)) {
            tween.onComplete = nullptr;
            done();
        }
    }
    --m_depth;
    // Only the outermost advance may delete, as the loops above hold indexes and references into
    // m_tweens.
    if (m_depth == 0 && m_dirty)
        compact();
}

void TweenRunner::compact()
{
    for (const auto &tween : m_tweens) {
        // A null target means onTargetDestroyed has already removed the record.
        if (!tween->dead || !tween->target)
            continue;
        auto it = m_targets.find(tween->target);
        if (it == m_targets.end())
            continue;
        std::erase(it->tweens, tween.get());
        // With its last tween gone the target no longer needs watching, so the connection goes
        // along with the record.
        if (it->tweens.empty()) {
            QObject::disconnect(it->destroyed);
            m_targets.erase(it);
        }
    }
    // Last, since the records above still point at these tweens. The order of the remaining ones
    // is kept, which advance relies on when several begin together.
    std::erase_if(m_tweens, [](const std::unique_ptr<Tween> &tween) { return tween->dead; });
    m_dirty = false;
}

void TweenRunner::killTweensOf(QObject *target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    for (Tween *tween : it->tweens)
        kill(*tween);
    // During an advance the dead tweens wait for the compact at its end.
    if (m_depth == 0)
        compact();
}

void TweenRunner::killAll()
{
    for (const auto &tween : m_tweens)
        kill(*tween);
    if (m_depth == 0)
        compact();
}

// A tween still waiting out its delay counts too. Dead ones may remain in the record until
// compact, so finding a record is not enough.
bool TweenRunner::isTweening(QObject *target) const
{
    auto it = m_targets.constFind(target);
    if (it == m_targets.constEnd())
        return false;
    for (const Tween *tween : it->tweens)
        if (!tween->dead)
            return true;
    return false;
}

int TweenRunner::count() const
{
    int live = 0;
    for (const auto &tween : m_tweens)
        live += tween->dead ? 0 : 1;
    return live;
}

void TweenRunner::onTargetDestroyed(QObject *target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    for (Tween *tween : it->tweens) {
        kill(*tween);
        // Cleared because a new object may later get the same address, and compact would then look
        // up the wrong record.
        tween->target = nullptr;
    }
    m_targets.erase(it);
    if (m_depth == 0)
        compact();
}

// The app-wide front end works on the main juggler.

namespace {
// Without a main juggler a new tween is dropped with a warning and its onComplete never runs. The
// kill and query functions ask for the juggler themselves and stay quiet, as there is nothing to
// stop or find.
TweenRunner *mainRunner()
{
    Juggler *juggler = Juggler::main();
    if (!juggler)
        qCWarning(lcEngine) << "no main juggler: tween ignored";
    return juggler ? &juggler->tweens() : nullptr;
}
} // namespace

void Tweener::to(QObject *target, double seconds, const TweenProps &props, TweenOptions opts)
{
    if (TweenRunner *runner = mainRunner())
        runner->to(target, seconds, props, std::move(opts));
}

void Tweener::from(QObject *target, double seconds, const TweenProps &props, TweenOptions opts)
{
    if (TweenRunner *runner = mainRunner())
        runner->from(target, seconds, props, std::move(opts));
}

void Tweener::killTweensOf(QObject *target)
{
    if (Juggler *juggler = Juggler::main())
        juggler->tweens().killTweensOf(target);
}

void Tweener::killAll()
{
    if (Juggler *juggler = Juggler::main())
        juggler->tweens().killAll();
}

bool Tweener::isTweening(QObject *target)
{
    Juggler *juggler = Juggler::main();
    return juggler && juggler->tweens().isTweening(target);
}

} // namespace engine::anim
