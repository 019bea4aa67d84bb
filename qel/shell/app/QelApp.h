#pragma once

#include "common/settings/SettingsFile.h"

#include <QtGui/QImage>

#include <future>
#include <memory>
#include <string>

class CMainFrame;

// The application object of the main program: start-up (settings file, folders, main window),
// the agent's registration at its first login, and the small services of the application
// folder. Exit runs in the main window's close handler.
class CQelApp {
public:
    CQelApp();
    ~CQelApp();
    CQelApp(const CQelApp&) = delete;
    CQelApp& operator=(const CQelApp&) = delete;

    // The folder of the running program, without a trailing separator. SetAppPath replaces it
    // (tests and tools that act for the program from another folder).
    [[nodiscard]] static std::string GetAppPath();
    static void SetAppPath(const std::string& folder);
    // The folder part of a program path: trimmed of white space at both ends, cut before its
    // last separator.
    [[nodiscard]] static std::string FolderOfModule(const std::string& modulePath);

    // 1 when something exists at the path, else 0.
    [[nodiscard]] static int FileExists(const std::string& path);
    // Application folder + "/Temp/" + local time "%d.%m.%Y.%H.%M.%S" + ".pdf".
    [[nodiscard]] static std::string MakeTempPdfPath();
    // Deletes every file of the folder whose extension is the given one (case ignored);
    // an empty folder path deletes nothing; failures are ignored.
    static void DeleteFilesByExtension(const std::string& folder, const std::string& extension);
    // Application folder + "/Tarvo_Agent.cfg".
    [[nodiscard]] static std::string SettingsFilePath();

    // Copies the settings file's values into theSettings and creates the temporary folder.
    void LoadDatabaseSettings();
    // Registers the agent's own person at the first login of a settings file: 1 when it is
    // registered (now or before), 0 when its insertion failed.
    [[nodiscard]] int RegisterAgent();
    // Kept for the report front-ends: Qt has no per-module resource handle to switch back to.
    void RestoreResourceHandle() {}

    // Start-up: settings file, settings, folders, main window. false ends the program.
    [[nodiscard]] bool InitInstance();
    // Start-up (the background picture read meanwhile on another thread), the event loop, then
    // the main window destroyed; the process exit code.
    int Run();

    void OnAppAbout();

    [[nodiscard]] CMainFrame* GetMainWnd() const { return mainFrame_.get(); }
    // Destroys the main window (end of Run, and tests).
    void DestroyMainWnd();

private:
    std::future<QImage> backgroundPicture_;  // being read for the next main window, when Run started it
    std::unique_ptr<CMainFrame> mainFrame_;
};

// Process-wide objects of the main program, built in this order before main and destroyed in
// reverse (theDb and theSettings live in the data layer's libraries): the settings file, then
// the application object.
extern CSettingsFile theSettingsFile;
extern CQelApp theApp;
