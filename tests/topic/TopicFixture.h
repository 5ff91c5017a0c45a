#pragma once

#include "support/StageFixture.h"
#include "support/app/Pupil.h"
#include "support/app/UiPack.h"

#include "engine/display/ColorMatrixFilter.h"

#include <QString>

#include <memory>

namespace topic {
class Component;
}

// A question component on the GPU layer of a shown stage, with the UI pack and a manual clock.
struct TopicFixture
{
    TopicFixture();
    ~TopicFixture();

    // Makes the component for a question type (the factory) and sets its key.
    topic::Component *show(const QString &questionType, const QString &key, const QString &count = {});

    // The typing of a pupil into the open overlay field: what an input method commits.
    static void type(QWidget *field, const QString &text) { qxtest::Pupil::type(field, text); }
    // A tap on the view away from everything: the open field loses the focus.
    void tapAway() { pupil->tapAway(); }

    std::unique_ptr<qxtest::StageFixture> stage;
    std::unique_ptr<qxtest::UiPack> ui;
    std::unique_ptr<qxtest::Pupil> pupil;
    topic::Component *component = nullptr;
};
