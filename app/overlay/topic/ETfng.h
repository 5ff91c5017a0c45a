#pragma once

#include "overlay/topic/TFNG.h"

namespace overlay::topic {

// The exercise panel's true/false question: statements without numbers, whose key parts are "T"
// for true and anything else for false. Right when every statement is answered as the key says.
class ETfng : public TFNG
{
    Q_OBJECT
public:
    static inline const QString TRUE_PART = QStringLiteral("T");

    explicit ETfng(QObject *parent = nullptr);
    ~ETfng() override;

    void setKey(const QString &key) override;
    // "对" for a "T" part and "错" for any other, joined by ",".
    QString key() const override;
    bool isRight() const override;
    // The toggles go last to first, then the component leaves its parent (disposed).
    void destroy() override;
};

} // namespace overlay::topic
