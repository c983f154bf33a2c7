#pragma once
// A table's remembered column widths as the settings file carries them: one record saved from a
// view, read back into another model's view.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QTableView>

// Saves the widths of `view` under `record_key`, then restores the record into `other` and
// `other_view`. False when the save or the restore refuses, or the record carries another key.
template <class Model, class Other>
bool widths_round_trip(const Model& model, const QTableView& view, const char* record_key, Other& other,
                       QTableView& other_view)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QDataStream out(&buffer);
    if (!model.save_column_widths(out, record_key, &view))
        return false;
    buffer.seek(0);
    QDataStream in(&buffer);
    char* key = nullptr;
    in >> key;
    const bool same_key = QByteArray(key) == QByteArray(record_key);
    delete[] key;
    qint32 length = 0;
    in >> length;
    return same_key && other.restore_column_widths(in, length, &other_view);
}
