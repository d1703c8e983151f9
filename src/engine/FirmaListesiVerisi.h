#pragma once
// The firm list as data: the layout of mdFirmaListesi and its load through the gateway. The
// window fills its firm chooser from it, the console command looks a firm's name up in it. The
// thread that owns the table.
class MemTable;

// Declares the fields of the firm list (text fields of the widths the reply fills).
void FirmaListesiTanimla(MemTable &mdFirmaListesi);

// Reads "EXEC AKTARIM.dbo.sp_FIRMALISTESI" into the table, in reply order. A reply that is not a
// success adds no row; service errors pass to the caller.
void FirmaListesiOku(MemTable &mdFirmaListesi);
