#!/usr/bin/env python3
# Writes the expected line-printer bytes of the collective receipts, built by hand from the record
# tables of each layout for the fixture values of KolektifReceiptTest (run once; the files are kept).
ESC = b"\x1b"; SI = b"\x0f"; DC2 = b"\x12"; DC3 = b"\x13"
BOLD_ON = ESC + b"E"; BOLD_OFF = ESC + b"F"
def A(n): return ESC + b"A" + bytes([n])

class Port:
    def __init__(self): self.out = bytearray(); self.col = 1
    def put(self, b):
        self.out += b
        i = b.rfind(b"\n")
        self.col = len(b) - i if i >= 0 else self.col + len(b)
    def stmt(self, items, end=True):
        for it in items:
            if isinstance(it, int):      # tab
                if self.col > it: self.put(b"\r\n" + b" " * (it - 1))
                else: self.put(b" " * (it - self.col))
            else:
                self.put(it if isinstance(it, bytes) else it.encode("cp1252"))
        if end: self.put(b"\r\n")

INFO = "www.info.test atau kantor PLN terdekat"
MONTHS = [  # BL/TH, meter from, to, non subsidy, bill, padding, total, arrears
    ("Jul14", "00012345", "00012567", "0", "125,000", "   ", "127,500", 2),
    ("Ags14", "00012567", "00012800", "1,500", "98,500", "  ", "101,000", 1),
    ("Sep14", "00012800", "00013100", "0", "1,234,567", "     ", "1,237,067", 0),
]
PAYEE = "532100012345"; NAME = "BUDI UJICOBA"; TP = "R1/1300"; REF = "0ABC1234567890DEF"
SERVICE = "CALL 123       "; FEE = "2,500"; TRACE = "57"; TID = "12345678"
DATE = "05-03-2024"; TIME = "14:07:09"; OUTLET = "TOKO MAJU"

def wide(p, m):
    blth, mf, mt, ns, bill, pad, total, arr = m
    p.stmt([A(5)])
    p.stmt([DC2, BOLD_ON, "PEMBAYARAN TAGIHAN PLN            STRUK PEMBAYARAN TAGIHAN LISTRIK"])
    p.stmt([SI, BOLD_OFF]); p.stmt([A(7)])
    p.stmt([SI, "IDPEL        ", ": ", PAYEE, 48, "IDPEL        ", ": ", PAYEE, 95, "BL/TH        ", ": ", blth]); p.stmt([A(6)])
    p.stmt([SI, "NAMA         ", ": ", NAME, 48, "NAMA         ", ": ", NAME, 95, "STANDMETER   ", ": ", mf, "-", mt]); p.stmt([A(6)])
    p.stmt([SI, "TARIF/DAYA   ", ": ", TP, "VA", 48, "TARIF/DAYA   ", ": ", TP, "VA", 95, "NON SUBSIDI  ", ": Rp ", ns]); p.stmt([A(6)])
    p.stmt([SI, "RP TAG PLN   ", ": ", "Rp ", pad, bill, ",-", 48, "RP TAG PLN   ", ": ", "Rp ", pad, bill, ",-"]); p.stmt([A(6)])
    p.stmt([SI, "AJ REF       ", ": ", REF, 48, "AJ REF       ", ": ", REF]); p.stmt([A(6)])
    p.stmt([SI, "BL/TH        ", ": ", blth, 51, "PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan. "]); p.stmt([A(6)])
    p.stmt([SI, "ADMIN BANK   ", ": Rp ", pad, FEE, ",-", 48, "ADMIN BANK   ", ": Rp ", pad, FEE, ",-"]); p.stmt([A(6)])
    p.stmt([SI, "TOTAL BAYAR  ", ": Rp ", pad, total, ",-", 48, "TOTAL BAYAR  ", ": Rp ", pad, total, ",-"]); p.stmt([A(6)])
    if arr > 0: p.stmt([SI, " ", BOLD_OFF, 64, "    Anda masih memiliki sisa tunggakan ", str(arr), " bulan"])
    else: p.stmt([SI, " "])
    p.stmt([A(6)])
    p.stmt([SI, 25, " " * 46 + "Info lebih lanjut silahkan akses"]); p.stmt([A(6)])
    p.stmt([SI, 25, " " * 47 + INFO]); p.stmt([A(6)])
    p.stmt([SI, 30, " " * 43, "INFORMASI HUB:", SERVICE]); p.stmt([A(4)])
    tr = TRACE + "/" + TID + "/" + DATE + "/" + TIME + "/"
    p.stmt([" " + tr + "PC-Kavra", 46, " " + tr + OUTLET])
    p.stmt([A(8)]); p.stmt([]); p.stmt([A(6)]); p.stmt([])

def narrow(p, m):
    blth, mf, mt, ns, bill, pad, total, arr = m
    p.stmt([A(2)], False); p.stmt([DC3, BOLD_ON, " PEMBAYARAN TAGIHAN PLN "], False)
    p.stmt([SI, BOLD_OFF]); p.stmt([A(7)])
    for items in ([SI, "IDPEL        ", ": ", PAYEE], [SI, "NAMA         ", ": ", NAME], [SI, "TARIF/DAYA   ", ": ", TP, "VA"],
                  [SI, "BL/TH        ", ": ", blth], [SI, "STANDMETER   ", ": ", mf, "-", mt],
                  [SI, "NON SUBSIDI  ", ": ", "Rp ", pad, ns], [SI, "RP TAG PLN   ", ": ", "Rp ", pad, bill, ",-"],
                  [SI, "AJ REF    ", ": ", REF]):
        p.stmt(items, False); p.stmt([A(6)])
    p.stmt([A(6)])
    p.stmt([SI, "PLN menyatakan struk ini sebagai bukti  "], False); p.stmt([A(6)], False)
    p.stmt([SI, "Pembayaran yang sah, mohon disimpan "], False); p.stmt([A(6)]); p.stmt([A(2)])
    p.stmt([SI, "ADMIN BANK   ", ": Rp ", pad, FEE, ",-"], False); p.stmt([A(6)])
    p.stmt([SI, "TOTAL BAYAR  ", ": Rp ", pad, total, ",-"], False); p.stmt([A(6)])
    if arr > 0:
        p.stmt([A(6)]); p.stmt([SI, "  Anda masih memiliki"], False); p.stmt([A(6)])
        p.stmt([SI, "sisa tunggakan ", str(arr), " bulan "])
    else:
        p.stmt([A(6)]); p.stmt([SI, " "])
    p.stmt([A(6)])
    p.stmt([SI, "Info lebih lanjut silahkan akses"], False); p.stmt([A(4)])
    p.stmt([SI, INFO], False); p.stmt([A(12)])
    p.stmt([SI, "INFORMASI HUB:", SERVICE], False); p.stmt([A(0)])
    p.stmt([TRACE + "/" + TID + "/" + DATE + "/" + TIME + "/PC-Kavra"], False); p.stmt([A(4)])
    p.stmt([])
    for _ in range(4): p.stmt([A(6)]); p.stmt([])

def postpaid(layout, months, name):
    p = Port()
    for m in MONTHS[:months]:
        p.col = 1  # the port is opened again for every month
        layout(p, m)
    open(name, "wb").write(bytes(p.out))

postpaid(wide, 1, "postpaid-wide-1.prn"); postpaid(wide, 3, "postpaid-wide-3.prn")
postpaid(narrow, 1, "postpaid-narrow-1.prn"); postpaid(narrow, 3, "postpaid-narrow-3.prn")

# Message receipts: trace line of the answer's trace number, terminal id, date, time and outlet.
MTRACE = "000123/12345678/05-Mar-24/14:07:09/TOKO MAJU"
def msg_wide(header, lines, second=False):
    p = Port()
    if not second: p.stmt([A(5)])
    p.stmt([DC2, BOLD_ON, header, 36, header])
    if second: p.stmt([SI, BOLD_OFF, ""])
    else: p.stmt([SI, BOLD_OFF], False)
    for l in lines: p.stmt([A(6)]); p.stmt([SI, l, 60, l])
    if second: p.stmt([SI, BOLD_OFF]); p.stmt([A(7)])
    p.stmt([MTRACE, 60, MTRACE]); p.stmt([A(8)]); p.stmt([]); p.stmt([A(6)]); p.stmt([])
    return bytes(p.out)
def msg_narrow(header, lines):
    p = Port()
    p.stmt([A(5)]); p.stmt([DC2, BOLD_ON, " " + header], False); p.stmt([SI, BOLD_OFF], False)
    for l in lines: p.stmt([A(6)]); p.stmt([SI, l], False)
    p.stmt([A(5)]); p.stmt([MTRACE], False); p.stmt([A(8)]); p.stmt([])
    for _ in range(4): p.stmt([A(6)]); p.stmt([])
    return bytes(p.out)
H = "TAGIHAN TELKOM"; L3 = ["NO TELP : 0215551234", "NAMA    : ANI", "TOTAL   : Rp. 150,000"]
LONG = "STRUK PEMBAYARAN TAGIHAN TELEPON RUMAH"  # 38 characters
open("message-wide-3.prn", "wb").write(msg_wide(H, L3))
open("message-wide-0-long-header.prn", "wb").write(msg_wide(LONG, []))
open("message-wide2-3.prn", "wb").write(msg_wide(H, L3, True))
open("message-narrow-3.prn", "wb").write(msg_narrow(H, L3))
open("message-narrow-0.prn", "wb").write(msg_narrow(H, []))

# The older postpaid line-printer layout: code 0, bills of January to March 2014.
def legacy(code):
    p = Port()
    p.stmt([SI, "STRUK PEMBAYARAN TAGIHAN LISTRIK"]); p.stmt([DC2, "      BANK VOR"]); p.stmt([])
    p.stmt([DC2, BOLD_ON, "IDPEL  ", ": ", PAYEE]); p.stmt([SI, BOLD_OFF, "NAMA        ", ": ", NAME])
    p.stmt([SI, "TARIFDAYA   ", ": ", TP]); p.stmt([SI, "BL/TH       ", ": ", "JAN14-MAR14"])
    p.stmt([SI, "STDMETER    ", ": ", "00012345-00012567"]); p.stmt([SI, "RPTAGPLN    ", ": ", "Rp. ", "245,000"])
    p.stmt([SI, "RPBK        ", ": ", "Rp. ", "5,000"]); p.stmt([SI, "BILL REFF.  ", ": ", "BR123"])
    p.stmt([SI, "NO. RESI    ", ": ", "000000000042"]); p.stmt([])
    if code == 0: p.stmt([SI, "      TRANSAKSI BERHASIL"])
    if code == 61: p.stmt([SI, "  TRANSAKSI SEDANG DIPROSES"])
    p.stmt([SI, "   PLN MENYATAKAN STRUK INI "]); p.stmt([SI, "  BUKTI PEMBAYARAN YANG SAH"]); p.stmt([SI, "       MOHON DISIMPAN"])
    p.stmt([]); p.stmt([SI, "ADM BANK    ", ": Rp.", "   ", "2,500"])
    p.stmt([BOLD_ON, DC2, "TOTAL BAYAR ", ": Rp.", "252,500"]); p.stmt([SI, BOLD_OFF, " "])
    p.stmt([" 57/12345678/05-Mar-2024/14:07:09/PC-Kavra"])
    for _ in range(3): p.stmt([" "])
    p.stmt([SI, "            TERIMA KASIH"])
    for _ in range(4): p.stmt([" "])
    return bytes(p.out)
open("legacy-postpaid-0.prn", "wb").write(legacy(0))
open("legacy-postpaid-99.prn", "wb").write(legacy(99))
