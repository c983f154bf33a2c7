/*
 * Defines the single text column and copies texts between the rows and block 12. load_rows and
 * save_rows hand each row to the lambda with its index into section.texts. Text longer than
 * max_text_length is cut both by the column's clamp and on saving.
 */
#include "models/text_messages_model.h"

const ColumnTable<TextMessageRow>& TextMessageRow::columns()
{
    using R = TextMessageRow;
    static const ColumnTable<R> table = {
        text_column("Текстовые сообщения", "Column_Message", 500, &R::text,
                    _TextMessagesModel::max_text_length)
            .clamped_by([](R& r) {
                if (r.text.size() > _TextMessagesModel::max_text_length)
                    r.text.truncate(_TextMessagesModel::max_text_length);
            }),
    };
    return table;
}

_TextMessagesModel::_TextMessagesModel(QWidget* owner, QObject* parent) : RowListModel(owner, parent) {}

void _TextMessagesModel::load_from_image(const TextMessagesSection& section)
{
    load_rows(section, [&section](TextMessageRow& row, int i) { row.text = section.texts[size_t(i)]; });
}

void _TextMessagesModel::save_to_image(TextMessagesSection& section) const
{
    save_rows(section, [&section](const TextMessageRow& row, int i) {
        // left() makes sure the image slot never gets more than max_text_length characters, even
        // from a row that was not clamped.
        section.texts[size_t(i)] = row.text.left(max_text_length);
    });
}
