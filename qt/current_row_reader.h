// A list box whose current row a screen reader names when the list takes the
// focus, and calls focused only then.
#pragma once

#include <QListWidget>
#include <QObject>

namespace kavro {
// Qt reports a list's current row as focused even when the focus is
// elsewhere, and says nothing of it when the focus comes in. The current row
// is put aside while the list has no focus, and named once the list has it.
class CurrentRowReader : public QObject {
  public:
    explicit CurrentRowReader(QListWidget& list);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PutAside();
    void TellCurrentRow();

    QListWidget& list_;
    int row_ = 0;
};

}  // namespace kavro
