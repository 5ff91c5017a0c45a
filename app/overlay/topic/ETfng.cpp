/*
 * Runs the TFNG toggles on a key of letters: key() turns the parts into the words the toggles
 * answer with, and isRight() compares the joined texts.
 */
#include "overlay/topic/ETfng.h"

#include "display/topic/AnswerKey.h"
#include "overlay/topic/TFNGItem.h"

namespace overlay::topic {

using ::topic::AnswerKey;

ETfng::ETfng(QObject *parent) : TFNG(parent) {}

ETfng::~ETfng() = default;

void ETfng::setKey(const QString &key)
{
    _keys = AnswerKey::parts(key);
    // An empty id leaves the statement without a number.
    for (int i = 0; i < _keys.size(); ++i)
        addToggle(i, QString());
}

QString ETfng::key() const
{
    QStringList marks;
    for (const QString &part : _keys)
        marks << (part == TRUE_PART ? TFNGItem::TRUE_TEXT : TFNGItem::FALSE_TEXT);
    return marks.join(AnswerKey::ENTRY_SEPARATOR);
}

bool ETfng::isRight() const
{
    // Parts "T", "F" need the answer "对,错", in that order.
    return key() == value();
}

void ETfng::destroy()
{
    while (!m_toggles.isEmpty()) {
        TFNGItem *item = m_toggles.takeLast();
        _items.removeOne(item);
        item->destory();
    }
    removeFromParent(false);
    dispose();
}

} // namespace overlay::topic
