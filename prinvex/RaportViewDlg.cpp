/*
 * Implements the report viewer: the constructor builds a toolbar of navigation, zoom, print and
 * save buttons above a multi-page PDF view and connects each button to a private helper. The
 * report is rendered once, on the first show: OnInitDialog asks the embedded report object to
 * write a PDF to m_pdfPath and then loads that file into the QPdfDocument. Until that succeeds the
 * document has no pages, and the navigation, print and save helpers do nothing. Printing goes back
 * to the report object, while saving copies the rendered PDF file. The setters only forward to the
 * report object, so they shape the view only if called before the first show.
 */
#include "prinvex/RaportViewDlg.h"

#include "common/qtromanian/RomanianFileDialog.h"
#include "common/qtromanian/ScopedRomanianQtTexts.h"
#include "common/text/FileCopy.h"
#include "prinvex/ReportMessages.h"
#include "prinvex/TempPdfPath.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ratio for each zoom click: from 100% one zoom in gives 125% and one zoom out gives 80%; Zoom
// then keeps the result between 25% and 400%.
constexpr double kZoomStep = 1.25;

// Creates a flat toolbar button with an object name so it can be found by name; NoFocus means
// clicking a tool never takes keyboard focus.
QToolButton* AddTool(QHBoxLayout* bar, QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

// The calculator of the desktop: TARVO_CALCULATOR, else the first one installed.
std::string CalculatorProgram()
{
    // A configured name is returned as it is, whether or not that program exists; only an unset or
    // empty variable falls through to the search.
    const QString configured = qEnvironmentVariable("TARVO_CALCULATOR");
    if (!configured.isEmpty())
        return configured.toStdString();
    // The names are tried in this order, and the full path of the first one found on PATH is
    // returned.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path.toStdString();
    }
    // Empty when nothing is configured or found; OnOK then starts nothing.
    return {};
}

}  // namespace

CRaportViewDlg::CRaportViewDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rapoarte"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMaximizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);

    // Buttons are added left to right: navigation with the page label between them, zoom, then
    // print and save, and a final stretch keeps them on the left.
    QToolButton* first = AddTool(bar, this, "first", QStringLiteral("|<"), QStringLiteral("Prima pagina"));
    QToolButton* previous = AddTool(bar, this, "previous", QStringLiteral("<"), QStringLiteral("Pagina anterioara"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("page"));
    m_pageLabel->setMinimumWidth(120);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    QToolButton* next = AddTool(bar, this, "next", QStringLiteral(">"), QStringLiteral("Pagina urmatoare"));
    QToolButton* last = AddTool(bar, this, "last", QStringLiteral(">|"), QStringLiteral("Ultima pagina"));
    bar->addSpacing(16);
    QToolButton* zoomOut = AddTool(bar, this, "zoomOut", QStringLiteral("-"), QStringLiteral("Micsoreaza"));
    QToolButton* zoomIn = AddTool(bar, this, "zoomIn", QStringLiteral("+"), QStringLiteral("Mareste"));
    QToolButton* zoom100 = AddTool(bar, this, "zoom100", QStringLiteral("100%"), QStringLiteral("Marime reala"));
    QToolButton* fitWidth = AddTool(bar, this, "fitWidth", QStringLiteral("Latimea paginii"),
        QStringLiteral("Pagina pe toata latimea ferestrei"));
    bar->addSpacing(16);
    QToolButton* print = AddTool(bar, this, "print", QStringLiteral("Tipareste..."), QStringLiteral("Tipareste raportul"));
    QToolButton* save = AddTool(bar, this, "save", QStringLiteral("Salveaza ca PDF..."),
        QStringLiteral("Salveaza o copie a raportului ca fisier PDF"));
    bar->addStretch(1);

    // The hidden default button: Enter reaches OnOK through it, as from the keyboard.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Fixed object names on this button and on the view let them be found by name.
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->hide();
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });

    // The document belongs to the dialog and stays empty until OnInitDialog loads the rendered
    // file.
    m_document = new QPdfDocument(this);
    m_viewer = new QPdfView(this);
    m_viewer->setObjectName(QStringLiteral("30003"));
    m_viewer->setPageMode(QPdfView::PageMode::MultiPage);
    // Custom zoom at 1.0 shows pages at their natural size; the width button switches to
    // FitToWidth, and Zoom switches back to Custom.
    m_viewer->setZoomMode(QPdfView::ZoomMode::Custom);
    m_viewer->setZoomFactor(1.0);
    m_viewer->setPageSpacing(12);
    m_viewer->setDocumentMargins(QMargins(12, 12, 12, 12));
    m_viewer->setStyleSheet(QStringLiteral("QPdfView { background: #7d8792; }"));
    m_viewer->setDocument(m_document);
    layout->addWidget(m_viewer, 1);

    connect(first, &QToolButton::clicked, this, [this] { GoToPage(0); });
    // Previous and next may pass a page one beyond the range at either end; GoToPage clamps it, so
    // "previous" on the first page stays there.
    connect(previous, &QToolButton::clicked, this,
        [this] { GoToPage(m_viewer->pageNavigator()->currentPage() - 1); });
    connect(next, &QToolButton::clicked, this,
        [this] { GoToPage(m_viewer->pageNavigator()->currentPage() + 1); });
    // With no pages this passes -1, which GoToPage ignores because the count is zero.
    connect(last, &QToolButton::clicked, this, [this] { GoToPage(m_document->pageCount() - 1); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { Zoom(m_viewer->zoomFactor() / kZoomStep); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { Zoom(m_viewer->zoomFactor() * kZoomStep); });
    connect(zoom100, &QToolButton::clicked, this, [this] { Zoom(1.0); });
    connect(fitWidth, &QToolButton::clicked, this,
        [this] { m_viewer->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    connect(print, &QToolButton::clicked, this, [this] { OnPrint(); });
    connect(save, &QToolButton::clicked, this, [this] { OnSave(); });
    // The label follows page changes from scrolling and from the buttons, and count changes when a
    // document loads.
    connect(m_viewer->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { UpdatePageLabel(); });
    connect(m_document, &QPdfDocument::pageCountChanged, this, [this] { UpdatePageLabel(); });
    // Empty at first, because no document is loaded yet.
    UpdatePageLabel();
}

CRaportViewDlg::~CRaportViewDlg()
{
    // The document keeps the file open; close it before the report object goes.
    m_document->close();
}

// Each forwarder returns whatever the report object returns; rendering uses these settings only on
// the first show.
int CRaportViewDlg::SetRaport(std::string path) { return m_report.SetRaport(std::move(path)); }

int CRaportViewDlg::AddParameter(std::string name, RaportValue value)
{
    return m_report.AddParameter(std::move(name), std::move(value));
}

int CRaportViewDlg::SetConexiune(std::string server, std::string database, std::string user,
    std::string password, int trusted, int oracle)
{
    return m_report.SetConexiune(std::move(server), std::move(database), std::move(user), std::move(password),
        trusted, oracle);
}

// Writes through the report object to the given file, independent of the viewer's own PDF.
void CRaportViewDlg::Export(std::string unused, std::string fileName, int mode)
{
    (void)m_report.SaveRaport(std::move(unused), std::move(fileName), mode);
}

void CRaportViewDlg::OnOK()
{
    const std::string program = CalculatorProgram();
    if (!program.empty())
        (void)prinvex::LaunchProgram(program);
}

// Enter with no modifier, or keypad Enter, which carries KeypadModifier, runs OnOK and is
// consumed; all other keys, Escape included, go to QDialog's handling.
void CRaportViewDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            OnOK();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// m_initialised makes the render happen on the first show only, so hiding and showing the dialog
// again does not render the report again.
void CRaportViewDlg::showEvent(QShowEvent* event)
{
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CRaportViewDlg::OnInitDialog()
{
    // Takes the available area of the dialog's screen, skipped when there is none, and then also
    // asks for the maximised state.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    // A report that failed to open or to log on has shown its message already: the viewer
    // stays empty and adds none of its own.
    if (!m_report.IsOpen() || !m_report.IsLoggedOn())
        return;
    // The wait cursor covers the report writing, which runs synchronously here and blocks the
    // dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A path given through SetPdfPath is kept; otherwise a new temp path is made and remembered
    // for OnSave.
    if (m_pdfPath.empty())
        m_pdfPath = prinvex::MakeTempPdfPath();
    const int written = m_report.SaveRaport(std::string(), m_pdfPath, 0);
    QApplication::restoreOverrideCursor();
    // Both the write and the load must succeed; otherwise the title stays "Rapoarte" and the view
    // stays empty.
    if (written && m_document->load(QString::fromStdString(m_pdfPath)) == QPdfDocument::Error::None) {
        setWindowTitle(QStringLiteral("Rapoarte - ") + QString::fromStdString(m_report.GetTitle()));
        // Zoom(1.0) also leaves any FitToWidth mode.
        Zoom(1.0);
    }
}

// Clamps before jumping: with 10 pages, 12 becomes 9 (the tenth page) and -1 becomes 0; with no
// pages nothing happens. The jump keeps the current zoom factor, and the label is refreshed
// straight away.
void CRaportViewDlg::GoToPage(int page)
{
    const int count = m_document->pageCount();
    if (count <= 0)
        return;
    page = std::clamp(page, 0, count - 1);
    m_viewer->pageNavigator()->jump(page, QPointF(), m_viewer->zoomFactor());
    UpdatePageLabel();
}

void CRaportViewDlg::UpdatePageLabel()
{
    const int count = m_document->pageCount();
    // Zero-based page 2 of 10 shows "Pagina 3 din 10"; the label is empty while no document is
    // loaded.
    m_pageLabel->setText(count > 0
            ? QStringLiteral("Pagina %1 din %2").arg(m_viewer->pageNavigator()->currentPage() + 1).arg(count)
            : QString());
}

void CRaportViewDlg::Zoom(double factor)
{
    m_viewer->setZoomMode(QPdfView::ZoomMode::Custom);
    // Zooming in from 3.5 gives 4.375, which is stored as 4.0.
    m_viewer->setZoomFactor(std::clamp(factor, 0.25, 4.0));
}

void CRaportViewDlg::OnPrint()
{
    const int count = m_document->pageCount();
    // Nothing can be printed until a rendered document is loaded.
    if (count <= 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(m_report.GetTitle()));
    // Orientation follows the first page only: a page 842 points wide and 595 high gives
    // landscape.
    const QSizeF firstPage = m_document->pagePointSize(0);
    printer.setPageOrientation(firstPage.width() > firstPage.height() ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    // All pages, 1 to count, are offered, and setMinMax bounds what the user may enter.
    printer.setFromTo(1, count);
    // The Romanian texts stay installed while the print dialog exists and are removed at the end
    // of this function.
    const ScopedRomanianQtTexts romanian;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, count);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The report's own text and lines go to the printer, not pictures of the pages.
    if (!m_report.PrintRaport(printer))
        prinvex::ShowReportMessage("Nu am putut tipari raportul !");
}

void CRaportViewDlg::OnSave()
{
    if (m_document->pageCount() <= 0)
        return;
    // The report title becomes the suggested name, with characters that are not allowed in file
    // names turned into underscores: "A/B: 2" gives "A_B_ 2". A title that is empty after trimming
    // falls back to "raport".
    QString suggested = QString::fromStdString(m_report.GetTitle()).trimmed();
    suggested.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (suggested.isEmpty())
        suggested = QStringLiteral("raport");
    // Qt's own file dialog, with its texts and its overwrite question in Romanian.
    const ScopedRomanianQtTexts romanian;
    // Starts in the home folder with the suggested name and a PDF filter.
    RomanianFileDialog dialog(this, QStringLiteral("Salveaza raportul ca PDF"),
        QDir::home().filePath(suggested + QStringLiteral(".pdf")), QStringLiteral("Fisiere PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .pdf added.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Salveaza in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nume fisier:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tip fisier:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Salveaza"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Renunta"));
    // Cancelling, or accepting with nothing selected, leaves every file untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen file is replaced only by a whole copy, as a save replaces it (through a link,
    // keeping its mode; a read-only file is refused); choosing the viewer's own PDF leaves it as
    // it is.
    const std::string target = dialog.selectedFiles().constFirst().toStdString();
    // Copies from the rendered file; on failure the message names the chosen path.
    if (!CopyFileAtomically(m_pdfPath, target))
        prinvex::ShowReportMessage("Nu am putut salva raportul in " + target);
}
