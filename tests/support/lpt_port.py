"""The line port as the golden-file generators of the line-printer receipts write it: statements of
items, a Tab(n) that pads to column n (every byte since the line end counts, control bytes
included; past it, a line end and n - 1 blanks), CR LF at a statement's end, text in cp1252."""

SI, DC2, DC3, BOLD_ON, BOLD_OFF = b"\x0f", b"\x12", b"\x13", b"\x1bE", b"\x1bF"


def spacing(n):
    return b"\x1bA" + bytes([n])


class Tab:
    def __init__(self, column):
        self.column = column


class Port:
    def __init__(self):
        self.out = b""
        self.column = 1

    def statement(self, items, end=True):
        for item in items:
            if isinstance(item, Tab):
                if self.column > item.column:
                    self.out += b"\r\n" + b" " * (item.column - 1)
                else:
                    self.out += b" " * (item.column - self.column)
                self.column = item.column
            else:
                data = item if isinstance(item, bytes) else item.encode("cp1252")
                self.out += data
                self.column += len(data)
        if end:
            self.out += b"\r\n"
            self.column = 1
