// The feedback list of the editing panel: the entry panel bound to the current row of
// mdGorusOneri, new, save and cancel of an entry, and the buttons' states.
#include "AnimasyonOturumu.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaKilidi.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ImageComboBox.h"
#include "MemTable.h"
#include "SqlDuzenleme.h"
#include "SqlText.h"
#include "TFrmAktarimIslemleri.h"
#include "TJsonParsing.h"
#include "WorkspaceWidgets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {
using SqlDuzenleme::GorusOneri::Aciklama;
using SqlDuzenleme::GorusOneri::Bilgi;
using SqlDuzenleme::GorusOneri::Tip;

// A row the entry panel shows: the current one, or the one being appended.
bool satirVar(const MemTable &t) {
    return t.isActive() && (t.currentRow() >= 0 || t.state() == MemTable::State::Insert);
}

// Keeps the line edit "Bilgi", the memo "Açıklama" and the chooser "Tip" in step with the
// current row: they show it after every move, load, post and cancel, and what the operator types
// or chooses goes into the row's buffer (the table then being edited), for "Kaydet" to post or
// "Vazgeç" to drop. A child of the line edit.
class GirisBaglantisi : public QObject {
public:
    GirisBaglantisi(QLineEdit &aBilgi, QPlainTextEdit &aAciklama, ImageComboBox &aTip,
                    MemTable &aTablo)
        : QObject(&aBilgi), m_bilgi(aBilgi), m_aciklama(aAciklama), m_tip(aTip), m_tablo(aTablo) {
        for (auto sinyal : {&MemTable::rowsReset, &MemTable::stateChanged})
            connect(&m_tablo, sinyal, this, [this] { goster(); });
        for (auto sinyal : {&MemTable::currentRowChanged, &MemTable::rowChanged})
            connect(&m_tablo, sinyal, this, [this] { goster(); });
        // Only the operator's own edits write: showing a row must not put the table into edit.
        connect(&m_bilgi, &QLineEdit::textEdited, this,
                [this] { guarded([this] { yaz(Bilgi, m_bilgi.text()); }); });
        connect(&m_aciklama, &QPlainTextEdit::textChanged, this, [this] {
            guarded([this] {
                sinirla();
                yaz(Aciklama, m_aciklama.toPlainText());
            });
        });
        connect(&m_tip, &QComboBox::activated, this, [this] {
            guarded([this] {
                const QVariant deger = m_tip.value();
                yaz(Tip, deger.isValid() ? deger.toString() : QString());
            });
        });
        goster();
    }

private:
    void goster() {
        if (m_yaziliyor)
            return;
        const bool var = satirVar(m_tablo);
        const auto deger = [&](const QString &alan) {
            const int i = m_tablo.findField(alan);
            return var && i >= 0 ? m_tablo.value(i) : QString();
        };
        m_gosteriliyor = true;
        if (m_bilgi.text() != deger(Bilgi))
            m_bilgi.setText(deger(Bilgi));
        if (m_aciklama.toPlainText() != deger(Aciklama))
            m_aciklama.setPlainText(deger(Aciklama));
        SqlDuzenleme::DegerleSec(m_tip, deger(Tip).trimmed());
        m_gosteriliyor = false;
    }

    void yaz(const QString &alan, const QString &metin) {
        if (m_gosteriliyor || !satirVar(m_tablo))
            return;
        m_yaziliyor = true;
        try {
            m_tablo.edit();
            m_tablo.setValue(alan, metin);
        } catch (...) {
            m_yaziliyor = false;
            throw;
        }
        m_yaziliyor = false;
    }

    // The memo takes no more than the row keeps: the rest is cut off where the operator sees it,
    // and told so, rather than dropped unseen on the way to the central database.
    void sinirla() {
        if (m_gosteriliyor)
            return;
        const int enFazla = SqlDuzenleme::GorusOneri::AciklamaGenisligi;
        if (m_aciklama.toPlainText().size() <= enFazla)
            return;
        {
            const QSignalBlocker engel(m_aciklama);
            QTextCursor imlec(m_aciklama.document());
            imlec.setPosition(enFazla);
            imlec.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            imlec.removeSelectedText();
        }
        Dialogs::current().message(SqlDuzenleme::GorusOneri::AciklamaKesildi);
    }

    QLineEdit &m_bilgi;
    QPlainTextEdit &m_aciklama;
    ImageComboBox &m_tip;
    MemTable &m_tablo;
    bool m_gosteriliyor = false;
    bool m_yaziliyor = false;
};

// A store the central database refused: a reply whose result code is not the number 1. The
// message is the reply's own ("Mesaj" when it carries one, else its text).
void yanitiDenetle(const QByteArray &aYanit) {
    if (aYanit.isEmpty())
        return;
    const QJsonDocument belge = QJsonDocument::fromJson(aYanit);
    const QJsonObject nesne = belge.object();
    const QJsonValue kod = nesne.value(QStringLiteral("SonucKodu"));
    if (belge.isObject() && kod.isDouble() && kod.toDouble() == 1.0)
        return;
    const QJsonValue mesaj = nesne.value(QStringLiteral("Mesaj"));
    throw AppError(SqlDuzenleme::GorusOneri::KayitReddedildi +
                   (mesaj.isString() ? mesaj.toString() : QString::fromUtf8(aYanit)));
}
} // namespace

void TFrmAktarimIslemleri::baglaGorusOneri() {
    MemTable &t = m_durum->mdGorusOneri;
    m_w->edtBilgi->setMaxLength(SqlDuzenleme::GorusOneri::BilgiGenisligi);
    new GirisBaglantisi(*m_w->edtBilgi, *m_w->edtGorusOneriAciklama, *m_w->ImgTip, t);
    bagla(m_w->btnYeniOneri, &QPushButton::clicked, &TFrmAktarimIslemleri::btnYeniOneriClick);
    bagla(m_w->btnOneriKaydet, &QPushButton::clicked, &TFrmAktarimIslemleri::btnOneriKaydetClick);
    bagla(m_w->btnOneriVazgec, &QPushButton::clicked, &TFrmAktarimIslemleri::btnOneriVazgecClick);
    bagla(m_w->btnOneriSil, &QPushButton::clicked, &TFrmAktarimIslemleri::btnOneriSilClick);
    bagla(&t, &MemTable::stateChanged, &TFrmAktarimIslemleri::dsGorusOneriStateChange);
    bagla(&t, &MemTable::rowsReset, &TFrmAktarimIslemleri::dsGorusOneriStateChange);
    // "Sil" also follows the cursor.
    bagla(&t, &MemTable::currentRowChanged, &TFrmAktarimIslemleri::dsGorusOneriStateChange);
    dsGorusOneriStateChange();
}

void TFrmAktarimIslemleri::btnYeniOneriClick() {
    MemTable &t = m_durum->mdGorusOneri;
    if (SqlDuzenleme::Duzenleniyor(t))
        return;
    // The list opens with its first load; a new entry before it starts an empty list.
    if (!t.isActive())
        t.open();
    t.append();
}

void TFrmAktarimIslemleri::btnOneriKaydetClick() {
    // The progress window lets events through: no click may reach the window during the call.
    const CalismaKilidi::Kapsam kilit(*m_kilit);
    MemTable &t = m_durum->mdGorusOneri;
    if (SqlDuzenleme::Duzenleniyor(t))
        t.post();
    const AnimasyonOturumu animasyon(atBekle, SqlDuzenleme::GorusOneriBasligi, 0);
    const QVariant tip = m_w->ImgTip->value();
    const QString cagri = SqlDuzenleme::GorusOneri::KayitCagrisi(
        m_w->edtBilgi->text(), m_w->edtGorusOneriAciklama->toPlainText(), m_durum->saat(),
        tip.isValid() ? tip.toString() : QString());
    // The write's reply is read for its code only: a refusal must not pass for a saved entry.
    yanitiDenetle(TJsonParsing::ApiBaglantisiKur(cagri));
}

void TFrmAktarimIslemleri::btnOneriVazgecClick() {
    MemTable &t = m_durum->mdGorusOneri;
    if (SqlDuzenleme::Duzenleniyor(t))
        t.cancel();
}

// Entries are not deleted from the window.
void TFrmAktarimIslemleri::btnOneriSilClick() {}

void TFrmAktarimIslemleri::dsGorusOneriStateChange() {
    const MemTable &t = m_durum->mdGorusOneri;
    const bool ediliyor = SqlDuzenleme::Duzenleniyor(t);
    m_w->btnYeniOneri->setEnabled(!ediliyor);
    m_w->btnOneriKaydet->setEnabled(ediliyor);
    m_w->btnOneriVazgec->setEnabled(ediliyor);
    m_w->btnOneriSil->setEnabled(!ediliyor && t.isActive() && t.currentRow() >= 0);
}
