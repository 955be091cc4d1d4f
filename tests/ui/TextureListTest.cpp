// The thumbnail list: filter by exact width and height, record order, item k
// shows image k, the shown keys; and the thumbnail preview.

#include "resources/Palette.h"
#include "tests/TempDir.h"
#include "textures/TextureFormat.h"
#include "ui/TextureList.h"
#include "ui/ThumbnailPreview.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vx {
namespace {

// One thumbnail file per record, each with its own colour, so a picture tells
// which record it came from.
class TextureListTest : public ::testing::Test {
protected:
    // Appends one record to m_records and writes its thumbnail file. Width and height are stored
    // as 8-bit values, which the sizes here (at most 64) fit. Checksum 0x1000 + index and
    // offsetKey 0x40 × index give each record its own keys: index 2 gets 0x1002 and 0x80. The file
    // name is always set, but the file is written only when writeFile is true and both sizes are
    // positive.
    void AddRecord(int width, int height, std::uint16_t format = kFormat16Bit, bool writeFile = true) {
        TextureRecord record;
        record.format = format;
        record.width = static_cast<std::int8_t>(width);
        record.height = static_cast<std::int8_t>(height);
        const int index = static_cast<int>(m_records.size());
        record.checksum = 0x1000u + static_cast<std::uint32_t>(index);
        record.offsetKey = 0x40u * static_cast<std::uint32_t>(index);
        record.fileName = m_folder.File("thumb" + std::to_string(index) + ".bmp");
        if (writeFile && width > 0 && height > 0) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(ColourOf(index));
            image.setPixel(0, 0, qRgb(255, 255, 255));  // a corner mark: the picture keeps its orientation
            EXPECT_TRUE(image.save(QString::fromStdString(record.fileName), "BMP"));
        }
        m_records.push_back(record);
    }

    // Index 0 gives (0, 255, 100) and index 2 gives (16, 239, 100). For the indexes used here (at
    // most 10), every channel stays within 0..255 and no two records share a colour.
    static QRgb ColourOf(int index) { return qRgb(8 * index, 255 - 8 * index, 100); }

    // The folder holding every thumbnail file, so the list reads the pictures from disk.
    test::TempDir m_folder;
    std::vector<TextureRecord> m_records;
};

TEST_F(TextureListTest, ShowsExactSizeInRecordOrderWithItsOwnPicture) {
    // Sizes that a loose filter would confuse: 64 x 32 against 32 x 64.
    const int sizes[][2] = {{64, 64}, {64, 32}, {32, 64}, {64, 64}, {32, 32}, {64, 32},
                            {16, 16}, {32, 16}, {64, 64}, {16, 32}, {-64, 64}};
    // This makes records 0 to 10 in table order. The record of width -64 gets a file name but no
    // file, and it matches no choice.
    for (const auto& size : sizes) AddRecord(size[0], size[1]);

    // Each choice has at least one matching record; the 16 x 32 record is never chosen. For 64 x
    // 64 the expected indexes are {0, 3, 8}.
    const int choices[][2] = {{64, 64}, {64, 32}, {32, 32}, {32, 64}, {32, 16}, {16, 16}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(testing::Message() << choice[0] << " x " << choice[1]);
        CTextureList list;
        // Refill fills this key table so that entry k describes list position k.
        ShownKeys keys{};
        const int shown = list.Refill(m_records, choice[0], choice[1], keys);

        // Only an exact match on both width and height counts, so 64 x 32 never picks up the 32 x
        // 64 record 2.
        std::vector<int> expected;
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (m_records[i].width == choice[0] && m_records[i].height == choice[1])
                expected.push_back(static_cast<int>(i));
        ASSERT_EQ(shown, static_cast<int>(expected.size()));
        ASSERT_EQ(list.count(), shown);
        EXPECT_EQ(list.iconSize(), QSize(choice[0], choice[1]));
        for (int k = 0; k < shown; ++k) {
            const int index = expected[static_cast<std::size_t>(k)];
            const QListWidgetItem* item = list.item(k);
            // The role holds the index into m_records, not the list position: for 64 x 64, item 1
            // holds 3.
            EXPECT_EQ(item->data(kRecordIndexRole).toInt(), index);
            // Every record here has the default 16-bit format.
            EXPECT_EQ(item->text(), QStringLiteral("16-bit"));
            const QImage picture = item->icon().pixmap(QSize(choice[0], choice[1])).toImage();
            ASSERT_EQ(picture.size(), QSize(choice[0], choice[1]));
            // The white mark at (0, 0) and the record colour at the opposite corner show two
            // things: the icon is neither flipped nor rotated, and it came from this record's
            // file.
            EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
            EXPECT_EQ(picture.pixel(choice[0] - 1, choice[1] - 1), ColourOf(index)) << "item " << k;
            EXPECT_EQ(keys[static_cast<std::size_t>(k)].checksum, m_records[static_cast<std::size_t>(index)].checksum);
            EXPECT_EQ(keys[static_cast<std::size_t>(k)].offsetKey,
                      m_records[static_cast<std::size_t>(index)].offsetKey);
        }
    }
}

// The first Refill leaves one item. The second must then give exactly 2 items, so the old item has
// to be cleared and not kept alongside the new ones.
TEST_F(TextureListTest, RefillStartsFromScratchAndKeepsItemsWithoutPicture) {
    AddRecord(32, 32, kFormat16Colours);
    AddRecord(32, 32, kFormatUnnamed, false);  // never decoded: no thumbnail file
    AddRecord(64, 64);
    CTextureList list;
    ShownKeys keys{};
    ASSERT_EQ(list.Refill(m_records, 64, 64, keys), 1);
    ASSERT_EQ(list.Refill(m_records, 32, 32, keys), 2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("16 Colours"));
    EXPECT_FALSE(list.item(0)->icon().isNull());
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("????"));
    EXPECT_TRUE(list.item(1)->icon().isNull());
    EXPECT_EQ(keys[1].checksum, m_records[1].checksum);
    // A zero-length span of records shows nothing and empties the list.
    EXPECT_EQ(list.Refill(std::span<const TextureRecord>(m_records.data(), 0), 32, 32, keys), 0);
    EXPECT_EQ(list.count(), 0);
}

// A white texture shows by its frame on the white list; a thumbnail without
// a picture keeps the picture's room, so both labels stand on one line; the
// first row keeps a margin below the list's top edge.
TEST_F(TextureListTest, FramedPicturesLabelsInLineAndAMarginAbove) {
    AddRecord(32, 32);
    QImage white(32, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Record 0's file is replaced by plain white, so on the white list only its frame can show
    // where it is.
    ASSERT_TRUE(white.save(QString::fromStdString(m_records[0].fileName), "BMP"));
    AddRecord(32, 32, kFormat16Bit, false);
    CTextureList list;
    ShownKeys keys{};
    list.resize(300, 200);
    ASSERT_EQ(list.Refill(m_records, 32, 32, keys), 2);
    list.show();
    // Lets the shown list lay out and paint before the viewport is grabbed.
    QCoreApplication::processEvents();
    const QImage drawn = list.viewport()->grab().toImage();

    // Scans column x downward from row `from` and returns the first row whose pixel matches, or
    // -1.
    const auto firstRow = [&drawn](int x, int from, const std::function<bool(QRgb)>& matches) {
        for (int y = from; y < drawn.height(); ++y)
            if (matches(drawn.pixel(x, y))) return y;
        return -1;
    };
    const auto notWhite = [](QRgb pixel) { return pixel != qRgb(255, 255, 255); };
    // Only dark pixels (grey below 100) count as label text, so the light frame colour is skipped.
    const auto ink = [](QRgb pixel) { return qGray(pixel) < 100; };
    std::vector<int> labelRows;
    for (int k = 0; k < 2; ++k) {
        const QRect cell = list.visualItemRect(list.item(k));
        // The first non-white pixel in the cell's centre column is the frame's top edge. It must
        // lie at least 3 rows down, which is the margin, and have the edge colour.
        const int frameTop = firstRow(cell.center().x(), 0, notWhite);
        EXPECT_GE(frameTop, 3) << "item " << k;
        EXPECT_EQ(QColor(drawn.pixel(cell.center().x(), frameTop)), art::kEdgeMid) << "item " << k;
        // The label: the first dark row in the cell's middle columns.
        int row = -1;
        // Scans the middle half of the cell's columns and stops at the first column that finds ink
        // below the frame.
        for (int x = cell.left() + cell.width() / 4; x < cell.right() - cell.width() / 4 && row == -1; ++x)
            row = firstRow(x, frameTop + 1, ink);
        labelRows.push_back(row);
    }
    // The first label lies below the 32-pixel picture. The second item has no picture but its
    // label sits on the same row, so it keeps the picture's room.
    EXPECT_GT(labelRows[0], 32);
    EXPECT_EQ(labelRows[0], labelRows[1]);
}

TEST(TextureListText, ShowingCounts) {
    // With nothing to show, the counts are still written out as numbers.
    EXPECT_EQ(ShowingText(0, 0), QStringLiteral("Showing 0 of 0 textures."));
    EXPECT_EQ(ShowingText(12, 300), QStringLiteral("Showing 12 of 300 textures."));
}

TEST(ThumbnailPreviewPlace, StaysOnTheScreenAndOffThePointer) {
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        const char* what;
        QSize size;
        QPoint pointer;
        QPoint place;
    };
    // In the expected places, the preview is set 16 px after the pointer and 8 px before it. For
    // example, 100 + 16 = 116, 1000 − 260 − 8 = 732 and 700 − 290 − 8 = 402. In the third case,
    // 508 − 520 / 2 = 248 centres the preview on the pointer.
    const Case cases[] = {
        {"below right where there is room", {260, 290}, {100, 100}, {116, 116}},
        {"left and above near the far corner", {260, 290}, {1000, 700}, {732, 402}},
        {"before and after, too wide for either side: below, centred", {520, 290}, {508, 198}, {248, 214}},
        {"too wide for the left side, by the left edge: right", {520, 290}, {10, 198}, {26, 214}},
        {"too wide and too tall for either side: at the top", {1000, 700}, {500, 400}, {0, 0}},
    };
    for (const Case& c : cases) {
        const QPoint place = CThumbnailPreview::Place(c.size, c.pointer, screen);
        EXPECT_EQ(place, c.place) << c.what;
        const QRect shown(place, c.size);
        // Only a preview wider than the screen is excused from fitting. The 1000 x 700 case fits
        // 1024 x 768, so it is checked too.
        EXPECT_TRUE(screen.contains(shown) || c.size.width() > screen.width()) << c.what;
    }
}

TEST_F(TextureListTest, PreviewShowsCaptionAndFourfoldPicture) {
    AddRecord(16, 16);
    AddRecord(32, 16);
    AddRecord(32, 16, kFormat32Bit);
    CTextureList list;
    list.resize(400, 300);
    list.show();
    CThumbnailPreview preview(&list);
    ShownKeys keys{};
    // Records 1 and 2 match 32 x 16, so item 1 shows record 2, the 32-bit one. The caption's
    // "texture 2" is that record index.
    ASSERT_EQ(list.Refill(m_records, 32, 16, keys), 2);

    QListWidgetItem* item = list.item(1);
    const QPoint centre = list.visualItemRect(item).center();
    // A tooltip help event at the item's centre is what makes the preview appear.
    QHelpEvent help(QEvent::ToolTip, centre, list.viewport()->mapToGlobal(centre));
    QCoreApplication::sendEvent(list.viewport(), &help);

    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.ShownItem(), item);
    EXPECT_EQ(CThumbnailPreview::Caption(*item), QStringLiteral("32-bit, 32 x 16, texture 2"));
    const QImage picture = preview.pixmap().toImage();
    EXPECT_GE(picture.width(), 32 * kPreviewScale);
    // The enlarged texture sits below the caption line: find its 4 x 4 corner mark.
    const int top = picture.height() - 16 * kPreviewScale;
    // These three checks show that the 1-pixel mark became a full kPreviewScale square, with the
    // record colour starting just after it.
    EXPECT_EQ(picture.pixel(0, top), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(kPreviewScale - 1, top + kPreviewScale - 1), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(kPreviewScale, top), ColourOf(2));
    EXPECT_EQ(picture.pixel(32 * kPreviewScale - 1, picture.height() - 1), ColourOf(2));

    // A refresh removes the items: the preview goes with them.
    list.Refill(m_records, 16, 16, keys);
    // Refilling with 16 x 16 removes the shown item. The preview hides and keeps no pointer to it.
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.ShownItem(), nullptr);
}

}  // namespace
}  // namespace vx
