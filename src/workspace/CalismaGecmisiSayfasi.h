#pragma once
// The page "Aktarım Geçmişi" of the left page control: the chosen firm's runs as the central
// record keeps them (when, who, computer, mode, result, groups failed or flagged, duration),
// newest first, and below them the groups of the selected run. It loads when it is shown, when
// engine work ends while it is shown, and on "Yenile"; "Rapor" writes the selected run's report
// as a PDF, to a file the dialog seam asks for. The right ActAktarimGecmisi governs the page.
// User-interface thread.
#include <QWidget>
#include <functional>

class QPushButton;
class QStandardItemModel;
class QTableView;

class CalismaGecmisiSayfasi : public QWidget {
    Q_OBJECT
public:
    // `aFirma`: the firm chooser's value now (empty: no firm, nothing listed).
    CalismaGecmisiSayfasi(std::function<QString()> aFirma, QWidget *aUst = nullptr);

    // Reads the firm's runs anew, keeping the selected run when it is still listed; a failing
    // call passes to the caller.
    void yukle();

private:
    void gruplariYukle();
    void raporYaz();

    std::function<QString()> m_firma;
    QTableView *m_calismalar;
    QTableView *m_gruplar;
    QPushButton *m_yenile;
    QPushButton *m_rapor;
    QStandardItemModel *m_calismaModeli;
    QStandardItemModel *m_grupModeli;
};
