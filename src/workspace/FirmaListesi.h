#pragma once
// The firm list: the layout of mdFirmaListesi, its load from the central database and the firm
// chooser it fills. The window owns the table and the chooser. User-interface thread.
class ImageComboBox;
class MemTable;

// Declares the fields of the firm list (text fields of the widths the reply fills).
void FirmaListesiTanimla(MemTable &mdFirmaListesi);

// Loads the firms through the gateway under the progress window and adds one chooser item per
// row, in reply order: "<Id> - <FIRMA_ADI>" with the id as value and tag. Items already in the
// chooser stay. A reply that is not a success adds nothing; service errors pass to the caller
// after the progress window has closed.
void FirmaListesiYukle(MemTable &mdFirmaListesi, ImageComboBox &ImgFirmaBilgisi);
