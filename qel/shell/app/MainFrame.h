#pragma once

#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>

#include <chrono>
#include <functional>
#include <future>
#include <map>

class CQelView;
class QAction;
class QLabel;

// The program's one main window: the menu of commands, the status bar and the view. Every
// command but Conectare, Manual, Despre and Iesire waits for a login; closing the window runs
// the exit sequence (PDFs of Temp deleted, database disconnected).
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // The view's background picture is the one being read by picture, when given.
    explicit CMainFrame(std::future<QImage> picture = {});

    // The action of a command id, nullptr when no menu item carries it.
    [[nodiscard]] QAction* FindCommand(int id) const;
    [[nodiscard]] CQelView* GetActiveView() const { return view_; }
    // 1 after a login left the database connected; the only input of the command enabling.
    [[nodiscard]] int IsConnectedFlag() const { return connected_; }

    // Runs a command as if its menu item had been chosen (disabled commands do nothing).
    void OnCommand(int id);
    // The command's handler itself, whatever the command's enabled state: "Import / Export"
    // (32792) keeps a handler, the export dialog, although its menu item is greyed at all times.
    void RunCommandHandler(int id);
    // Sets every action's enabled state from the connected flag.
    void UpdateCommandUI();
    // Asks the view to refresh its status texts.
    void UpdateView();

    // The mouse position in screen coordinates: where dialogs opened by a command zoom from.
    [[nodiscard]] static QPoint GetCursorPoint();

    // The wait between minimising and closing at exit (tests shorten it).
    void SetExitDelay(std::chrono::milliseconds delay) { exitDelay_ = delay; }
    // Opens the manual; returns false when it could not (tests replace the desktop handler).
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    // The manual: application folder + "/help/index.html".
    [[nodiscard]] static QString HelpFilePath();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SwitchMenu();
    void CreateStatusBar();
    void OnConectare();
    void OnPersonalizare();
    void OnHelp();

    CQelView* view_ = nullptr;
    std::map<int, QAction*> actions_;
    int connected_ = 0;
    std::chrono::milliseconds exitDelay_{500};
    std::function<bool(const QUrl&)> openUrl_;
};
