#pragma once

#include "overlay/AnswerPanel.h"
#include "overlay/topic/Component.h"

#include "engine/display/Sprite.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <optional>

class Button;
class TextLoad;

namespace engine::display {
class TextField;
}
namespace engine::movie {
class MovieLoader;
class Timeline;
} // namespace engine::movie

// The exercise panel over a lesson movie: the lesson's page movie frame by frame (page p on frame
// p + 1) in a window the pupil can drag it in, beside the page's questions from the lesson's data
// file (the lesson's address with ".txt" for its movie file). Each question is judged once and
// keeps its answer, locked, while the panel lives; after a page's last question the panel tells
// the page's accuracy; a judged question's key and explanation open in an answer popup. Raises
// "close" from its close button.
class Expertise : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double TITLE_SIZE = 14;
    static constexpr double TITLE_WRAP = 557;
    static constexpr double COMPONENT_SCALE = 0.6;
    static constexpr double FEEDBACK_SECONDS = 1;
    static constexpr double DROP_IN_SECONDS = 1.2;
    static inline const QString CHOICE = QStringLiteral("选择题");
    static inline const QString FILL = QStringLiteral("填空题");
    static inline const QString TRUE_FALSE = QStringLiteral("判断题");

    explicit Expertise(QObject *parent = nullptr);
    ~Expertise() override;

    // Takes the lesson's loader (named by the address it was loaded from) and loads the data file.
    void initData(engine::movie::MovieLoader *loader);
    // What the data file's load delivers: its text, read as JSON (a non-object shows nothing).
    void setData(const QString &text);
    void destroy();

    // The data file's address for a lesson address: the JSON text after "value=" with its first
    // ".swf" as ".txt"; nothing for an address without "value=" or Base64 after it.
    static std::optional<QString> dataAddress(const QString &lessonAddress);
    // A question's title as shown (html): see the rules in Expertise.cpp.
    static QString titleText(const QJsonObject &question, int number);
    // The answer popup's text of a question.
    static QString answerText(const QJsonObject &question);

    int page() const { return m_page; }
    int lastPage() const { return m_lastPage; }
    int question() const { return m_question; }
    // The page's questions, element 0 (never shown) included.
    const QJsonArray &questions() const { return m_questions; }
    bool hasData() const { return m_hasData; }
    overlay::topic::Component *component() const { return m_component; }
    engine::display::TextField *title() const { return m_title; }
    engine::display::Sprite *contentBox() const { return m_contentBox; }
    QRectF window() const { return m_window; }
    engine::movie::Timeline *pageMovie() const { return m_pageMovie; }
    AnswerPanel *answerPanel() const { return m_answerPanel; }
    Button *button(const QString &name) const;
    engine::display::DisplayObject *part(const QString &name) const;
    // The held answer of a page's question, if it was judged.
    std::optional<QString> heldAnswer(int page, int question) const;

private:
    void showPage(int page);
    void showQuestion(int question);
    void judge();
    void afterFeedback(int page, int question);
    void openAnswer();
    void closeAnswer();
    void beginDrag();
    void endDrag();
    int lastQuestion() const { return std::max(0, int(m_questions.size()) - 1); }

    engine::movie::Timeline *m_skin = nullptr;
    QHash<QString, Button *> m_buttons;
    engine::display::Sprite *m_contentBox = nullptr;
    engine::display::DisplayObject *m_mask = nullptr;
    QRectF m_window; // the mask's place and size: the window the page shows in
    engine::display::Sprite *m_topicBox = nullptr;
    engine::movie::Timeline *m_rightMc = nullptr;
    engine::movie::Timeline *m_wrongMc = nullptr;
    engine::display::TextField *m_title = nullptr;

    QPointer<engine::movie::MovieLoader> m_loader;
    QPointer<engine::movie::Timeline> m_pageMovie;
    TextLoad *m_dataLoad = nullptr;
    QJsonObject m_data;
    bool m_hasData = false;
    int m_page = 0;
    int m_lastPage = 0;
    int m_question = 1;
    QJsonArray m_questions;
    // Per page, per question number: the held answer ("," as "|") and whether it was right.
    QHash<int, QHash<int, QString>> m_held;
    QHash<int, QHash<int, bool>> m_judgedRight;
    QPointer<overlay::topic::Component> m_component;
    QPointer<AnswerPanel> m_answerPanel;
    bool m_dragging = false;
    bool m_destroyed = false;
};
