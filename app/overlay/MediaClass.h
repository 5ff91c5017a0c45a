#pragma once

#include "Screen.h"
#include "overlay/Catalog.h"
#include "overlay/Expertise.h"
#include "overlay/Help.h"
#include "overlay/MenuBar.h"
#include "overlay/WordStudy.h"

#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"

#include <QPointer>

class Button;

// The media classroom (mode "mediaClass") on the overlay: the exit button, the button that shows
// and hides the playback bar, the movie box with the shown lesson or template, the dim layer
// behind panels, the bar, the course catalogue and the help panel. It fits its 960 × 480 design
// to the screen, shows each movie the catalogue loads, hands a template its data once with
// initFlash and tears it down with disMe, and goes back to the menu.
class MediaClass : public Screen
{
    Q_OBJECT
public:
    static constexpr double kDesignWidth = 960;
    static constexpr double kDesignHeight = 480;
    static constexpr double kBarX = 158, kBarY = 393, kBarShownY = 393.25;
    static constexpr double kCatalogX = 255, kCatalogY = 15;

    // The catalogue's "SHOWEXPERTISE" (the exercise panel over a loaded lesson): the catalogue
    // itself never raises it.
    static inline const QString SHOWEXPERTISE = QStringLiteral("SHOWEXPERTISE");

    explicit MediaClass(QObject *parent = nullptr);
    ~MediaClass() override;

    // Called by the mode switch when the mode changes: leaves nothing of the classroom running.
    void destroy() override;

    // Diagnostics only: a line of the classroom's debug log, never shown.
    static void log(const QString &text);

    // The dim layer: off the player until a panel opens.
    engine::display::DisplayObject *black() const { return m_black; }
    // Puts the dim layer and then `panel` on top of everything (a panel opens).
    void showOverDim(engine::display::DisplayObject *panel);
    // Takes the dim layer and `panel` off the player; the player keeps them for later.
    void closePanel(engine::display::DisplayObject *panel);
    void showCatalog();

    Catalog *catalog() const { return m_catalog; }
    MenuBar *menu() const { return m_menu; }
    Help *help() const { return m_help; }
    WordStudy *wordStudy() const { return m_wordStudy; }
    Expertise *expertise() const { return m_expertise; }
    engine::display::Sprite *movieBox() const { return m_movieBox; }
    engine::movie::MovieLoader *loader() const { return m_loader; }
    // The shown template root, or the clip the bar was handed; null when nothing is shown.
    engine::movie::Timeline *movie() const { return m_movie; }
    bool isOpen() const { return m_isOpen; }
    Button *exitButton() const { return m_exitBtn; }
    Button *showButton() const { return m_showBtn; }
    // The fitted scale and x of the player (screen pixels per design unit, and its left edge).
    double fitScale() const { return m_scale; }
    double fitX() const { return m_fitX; }

    // Shows the movie `loader` holds (the catalogue's "SHOWMOVIE").
    void showMovie(engine::movie::MovieLoader *loader);
    // Clears the shown movie (the catalogue's "CLEARMOVIE"); nothing shown, nothing changes.
    void clearMovie();
    // Slides the bar out of sight or back.
    void toggleBar();

private:
    void start();
    void listen();
    void openHelp();
    void openWordStudy(const QJsonArray &list);
    void closeWordStudy();
    void openExpertise(engine::movie::MovieLoader *loader);
    void closeExpertise();
    void setChromeVisible(bool visible);
    void place(engine::movie::Timeline *root, double w, double h);
    double screenWidth() const;
    double screenHeight() const;
    void releaseBar();
    void teardown();

    engine::movie::Timeline *m_skin = nullptr;
    Button *m_exitBtn = nullptr;
    Button *m_showBtn = nullptr;
    QPointer<engine::display::Sprite> m_movieBox;
    QPointer<engine::display::DisplayObject> m_black;
    QPointer<MenuBar> m_menu;
    QPointer<Catalog> m_catalog;
    QPointer<Help> m_help;
    QPointer<WordStudy> m_wordStudy;
    QPointer<Expertise> m_expertise;
    QPointer<engine::movie::MovieLoader> m_loader;
    QPointer<engine::movie::Timeline> m_movie;
    bool m_isOpen = true;
    bool m_started = false;
    bool m_destroyed = false;
    double m_scale = 1;
    double m_fitX = 0;
};
