#pragma once
// The kind of wait the progress window shows. The order is fixed (ordinals 0 to 7): atBekle is the
// compact waiting face, every other kind the progress face, atAktar2 with the second bar.

enum TAnimasyonTuru {
    atBekle,
    atKaydet,
    atIndir,
    atGonder,
    atPdfCevir,
    atYazdir,
    atAktar,
    atAktar2
};
