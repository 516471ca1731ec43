// SPDX-License-Identifier: GPL-3.0-or-later
// make_cards: writes the program folder's card data (the shipped decks, the frame file, the backs).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/cardkit/card_files.h"
#include "tools/cardkit/paint.h"
#include "tools/cardkit/png_io.h"
#include "tools/make_cards/backs.h"
#include "tools/make_cards/decks.h"
#include "tools/make_cards/frames.h"

namespace {

// Builds the decks, the frame file and the card backs in memory and writes each into the folder
// given as the one argument. Every file goes through a helper that names a failed path on stderr,
// and main gathers the results into its exit code.
bool write(const std::string& path, const cardkit::Bytes& bytes) {
    if (cardkit::writeFile(path, bytes)) return true;
    std::fprintf(stderr, "make_cards: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: make_cards FOLDER\n"
                     "Writes the shipped decks (royal.crp, jumbo.crp, fourcolour.crp), the frame file\n"
                     "fr-31-46.frm and the card backs backs.dat into FOLDER (which must exist), and\n"
                     "the same art painted 2, 3, 4 and 6 times larger for sharp drawing into\n"
                     "FOLDER/sharp/ (NAME-K.png: each deck's faces; fr-31-46-K-R.png: the frame\n"
                     "image's row R; backs-K.png).\n");
        return argc == 2 ? 0 : 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '/') folder += '/';
    bool ok = true;
    for (const cards::DeckDesign& design : cards::shippedDecks())
        ok = write(folder + design.fileName, cardkit::encodeDeck(cards::makeDeck(design))) && ok;
    ok = write(folder + "fr-31-46.frm",
               cardkit::encodeFrames(cards::makeFrames(cards::deckGeometry(cards::shippedDecks().front())))) && ok;
    ok = write(folder + "backs.dat", cardkit::encodePng(cards::drawBackSheet())) && ok;
    // The sharp sizes: the game scales the nearest larger one to the scale it draws at.
    const std::string sharp = folder + "sharp/";
    ::mkdir(sharp.c_str(), 0755);
    for (int k : cards::SharpArtSizes) {
        const std::string tail = "-" + std::to_string(k) + ".png";
        for (const cards::DeckDesign& design : cards::shippedDecks()) {
            const std::string stem = design.fileName.substr(0, design.fileName.find('.'));
            ok = write(sharp + stem + tail, cardkit::encodePng(cards::drawFaceSheet(design, k))) && ok;
        }
        // The frame art a row of cells a file (rows 1, 3, 5, 7, the ones the game reads), so that the
        // game decodes only the rows of the cards it shows.
        const auto records = cards::deckGeometry(cards::shippedDecks().front());
        const Surface frames = cards::drawFrameImageAt(records, k);
        for (int row : {1, 3, 5, 7}) {
            const cards::FrameRow r = cards::frameRowAt(records, k, row);
            ok = write(sharp + "fr-31-46-" + std::to_string(k) + "-" + std::to_string(row) + ".png",
                       cardkit::encodePng(cardkit::cropped(frames, 0, r.top, frames.width, r.height))) &&
                 ok;
        }
        ok = write(sharp + "backs" + tail, cardkit::encodePng(cards::drawBackSheet(k))) && ok;
    }
    return ok ? 0 : 1;
}
