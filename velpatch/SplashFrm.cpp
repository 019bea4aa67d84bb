/*
 * Builds the startup dialog: a window with only a title bar, holding a bold waiting line and a
 * line saying the database connection is being checked, fixed in size and centred.
 */
#include "velpatch/SplashFrm.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TSplashFrm::TSplashFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SplashFrm"));
    setWindowTitle(QStringLiteral("Tarvo Agent - Update"));
    auto* wait = new QLabel(QStringLiteral("Asteptati va rog !"), this);
    QFont bold = wait->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    wait->setFont(bold);
    auto* checking = new QLabel(QStringLiteral("Verific conexiunea la baza de date ..."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wait, 0, Qt::AlignHCenter);
    layout->addWidget(checking, 0, Qt::AlignHCenter);
    setFixedSize(302, 68);
    // Centring uses the fixed size set just above; without a primary screen the dialog stays where
    // Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
