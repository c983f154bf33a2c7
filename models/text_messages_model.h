#pragma once
// The radio's prepared text messages (block 12): up to 16 texts of at most 500 characters. The
// one-touch actions refer to a message by its row.

#include <QSharedPointer>

#include "config/config_image.h"
#include "widgets/row_list_model.h"

class _TextMessagesModel;
class _CurrentTextMessage;

struct TextMessageRow : TableRow<TextMessageRow, _TextMessagesModel> {
    using TableRow::TableRow;
    // Texts need not be unique: a copy keeps its text.
    TextMessageRow(const TextMessageRow& other, Qt::ItemFlags flags) : TextMessageRow(other)
    {
        as_copy(flags);
    }

    static const ColumnTable<TextMessageRow>& columns();

    QString text;
};

class _TextMessagesModel : public RowListModel<TextMessageRow> {
    Q_OBJECT
public:
    explicit _TextMessagesModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    static constexpr int max_text_length = TextMessagesSection::max_length;

    void load_from_image(const TextMessagesSection& section);
    void save_to_image(TextMessagesSection& section) const;

    void bind_editor_form(QSharedPointer<_CurrentTextMessage>& editor);
};
