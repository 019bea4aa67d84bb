#pragma once

#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class CBitmapWnd;
class QPlainTextEdit;
class QPushButton;

// The program's message dialog "Mesaj": a read-only text beside a picture, with "&Iesire" for a
// message or "&Confirma" / "&Renunta" for a question. exec() returns 0 for "&Iesire", 1 for
// "&Confirma", 2 for "&Renunta", Escape or the close box; Enter in a question answers
// "&Renunta".
//
// Control ids: 1015 text, 1018 picture, 3 "&Iesire", 1 "&Confirma", 2 "&Renunta".
class CMesajDlg : public CDialogEx {
    Q_OBJECT

public:
    static constexpr int TemplateIdValue = 247;
    static constexpr int IdText = 1015;
    static constexpr int IdPicture = 1018;
    static constexpr int IdIesire = 3;
    static constexpr int IdConfirma = 1;
    static constexpr int IdRenunta = 2;

    explicit CMesajDlg(QWidget* parent = nullptr);

    void SetText(const std::string& text);
    [[nodiscard]] const std::string& Text() const { return m_text; }
    // Non-zero makes the dialog a question.
    void SetQuestion(int question);
    [[nodiscard]] int Question() const { return m_question; }

    // The "&Iesire" button: closes with 0.
    void OnIesire();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string m_text;
    int m_question = 0;
    CBitmapWnd* m_picture;
    QPlainTextEdit* m_edit;
    QPushButton* m_iesire;
    QPushButton* m_confirma;
    QPushButton* m_renunta;
};
