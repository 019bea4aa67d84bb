#include "qel/shell/app/AboutDlg.h"

#include "qel/shell/app/FileVersionInfo.h"
#include "qel/shell/app/Version.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

CAboutDlg::CAboutDlg(QWidget* parent) : CDialogEx(TemplateIdValue, parent)
{
    setWindowTitle(QStringLiteral("Despre TARVO"));

    auto* icon = SetCtrlId(new QLabel(this), -1);
    icon->setPixmap(QPixmap(QStringLiteral(":/qel/res/app.png"))
                        .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* version = SetCtrlId(new QLabel(QStringLiteral("TarvoAgent Versiune"), this), IdVersion);
    auto* year = SetCtrlId(
        new QLabel(QStringLiteral("Copyright (C) %1").arg(QStringLiteral(TARVO_COPYRIGHT_YEAR)),
                   this),
        -1);
    auto* ok = SetCtrlId(new QPushButton(QStringLiteral("OK"), this), IdOk);
    ok->setDefault(true);
    // The button is at least 50 dialog units wide, converted to pixels.
    ok->setMinimumWidth(DialogUnitsToPixels(50, 14).width());
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);

    auto* texts = new QVBoxLayout;
    texts->addStretch(1);
    texts->addWidget(version);
    texts->addWidget(year);
    texts->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(texts, 1);
    layout->addWidget(ok, 0, Qt::AlignTop);

    connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);

    // OnInitDialog runs at the end of construction, after the label with IdVersion exists, because
    // SetDlgItemText finds that label by its id.
    OnInitDialog();
    ResizeToDialogUnits(235, 55);
}

std::string CAboutDlg::VersionLine()
{
    std::string line = "TarvoAgent Versiune: " + CFileVersionInfo().GetProductVersion();
    std::replace(line.begin(), line.end(), ',', '.');
    return line;
}

void CAboutDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    SetDlgItemText(IdVersion, VersionLine());
}
