#include "forms/frmTypingTest.h"

#include "forms/Forms.h"
#include "forms/frmGames.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

using WindowStyle::twips;

frmTypingTest::frmTypingTest() : Form("frmTypingTest", 9570, 6765, false) {
    auto* skip = new ImageButton(QStringLiteral("skip_de"), tr("Skip"), ImageButton::Blue, this,
                                 twips(6840, 5250, 1095, 540));
    connect(skip, &ImageButton::clicked, this, [] {
        forms().show<frmGames>();
        forms().unload<frmTypingTest>();
    });
}
