// Encode and decode of a configuration with every list at capacity. Not run by CTest.

#include <QtTest>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "sample_image.h"

class CodecBenchmark : public QObject {
    Q_OBJECT
private slots:
    void encode_full_image();
    void decode_full_image();
};

// Times the encoding of every section at its program version; the total is reset inside the loop
// because QBENCHMARK may run the body many times, and only the last pass's sum is printed.
void CodecBenchmark::encode_full_image()
{
    const ConfigImage image = full_image();
    int bytes = 0;
    QBENCHMARK {
        bytes = 0;
        for (int block = 0; block < ConfigImage::block_count; ++block) {
            QByteArray out;
            image.encode_section(block, ListVersionBlocks::program_version(block), out);
            bytes += out.size();
        }
    }
    // Static, so the total is logged once even if the runner enters this slot again.
    static bool reported = false;
    if (!reported)
        qInfo("encoded %d bytes in all", bytes);
    reported = true;
}

void CodecBenchmark::decode_full_image()
{
    const ConfigImage source = full_image();
    QByteArray blocks[ConfigImage::block_count];
    // The blocks are encoded once, outside QBENCHMARK, so only decode_section is timed, and each
    // pass decodes into a fresh image.
    for (int block = 0; block < ConfigImage::block_count; ++block)
        source.encode_section(block, ListVersionBlocks::program_version(block), blocks[block]);
    QBENCHMARK {
        ConfigImage image;
        for (int block = 0; block < ConfigImage::block_count; ++block)
            if (image.decode_section(block, blocks[block]) != BlockCodecError::Ok)
                QFAIL("decode failed");
    }
}

QTEST_GUILESS_MAIN(CodecBenchmark)
#include "bench_codec.moc"
