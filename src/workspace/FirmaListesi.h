#pragma once
// The firm chooser filled from the firm list (FirmaListesiVerisi.h holds the list's layout and
// its load). The window owns the table and the chooser. User-interface thread.
class ImageComboBox;
class MemTable;

// Loads the firms through the gateway under the progress window and adds one chooser item per
// row, in reply order: "<Id> - <FIRMA_ADI>" with the id as value and tag. Items already in the
// chooser stay. A reply that is not a success adds nothing; service errors pass to the caller
// after the progress window has closed.
void FirmaListesiYukle(MemTable &mdFirmaListesi, ImageComboBox &ImgFirmaBilgisi);
