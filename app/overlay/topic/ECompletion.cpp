/*
 * Tears the fill-in down blank by blank, taking each out of both lists before its disposal, then
 * removes and disposes the component itself.
 */
#include "overlay/topic/ECompletion.h"

#include "overlay/topic/CompletionItem.h"

namespace overlay::topic {

ECompletion::ECompletion(QObject *parent) : Completion(parent) {}

ECompletion::~ECompletion() = default;

void ECompletion::destroy()
{
    while (!m_blanks.isEmpty()) {
        CompletionItem *item = m_blanks.takeLast();
        _items.removeOne(item);
        item->destroy();
    }
    removeFromParent(false);
    dispose();
}

} // namespace overlay::topic
