#pragma once

#include "overlay/topic/Completion.h"

namespace overlay::topic {

// The exercise panel's fill-in question: the overlay's fill-in with its own teardown.
class ECompletion : public Completion
{
    Q_OBJECT
public:
    explicit ECompletion(QObject *parent = nullptr);
    ~ECompletion() override;

    // The blanks go last to first, then the component leaves its parent (disposed).
    void destroy() override;
};

} // namespace overlay::topic
