"""The group tree as a screen reader reads it: a tree table whose categories
expand, with each entry's name and size, in the tree's order."""

import unittest

import quarvo_atspi as q
from quarvo_atspi import Atspi

ENTRIES = [
    ("TILES002.ART", b"t" * 2500),
    ("GRUNT.VOC", b"v" * 12),
    ("tiles001.ART", b"a" * 1234567),
    ("ALARM.VOC", b"w" * 40000),
    ("E1L1.MAP", b"m" * 900),
]
# Categories in the tree's order with their totals; Art's entries by name
# (letter case aside), Sound's in the group's order.
TREE = [
    ("Art Files (.ART)", "1,237,067", [("tiles001.ART", "1,234,567"), ("TILES002.ART", "2,500")]),
    ("Map Files (.MAP)", "900", [("E1L1.MAP", "900")]),
    ("Sound Files (.VOC & .WAV)", "40,012", [("GRUNT.VOC", "12"), ("ALARM.VOC", "40,000")]),
]


def shown(open_categories):
    """The rows (name, size) with the given categories expanded."""
    rows = []
    for label, total, entries in TREE:
        rows.append((label, total))
        if label in open_categories:
            rows.extend(entries)
    return rows


class GroupTree(unittest.TestCase):
    def setUp(self):
        self.program = q.Program()
        self.program.args = [q.write_group(self.program.path("TREE.GRP"), ENTRIES)]
        self.program.start()
        self.addCleanup(self.program.close)
        self.frame = self.program.frame("TREE.GRP - Quarvo")
        self.tree = q.wait_find(self.frame, "tree table")

    def cells(self):
        rows = Atspi.Table.get_n_rows(self.tree)
        columns = Atspi.Table.get_n_columns(self.tree)
        return [[Atspi.Table.get_accessible_at(self.tree, r, c) for c in range(columns)] for r in range(rows)]

    def rows(self):
        return [tuple(cell.get_name() for cell in row) for row in self.cells()]

    def wait_rows(self, expected):
        q.wait_for(lambda: self.rows() == expected, lambda: f"the rows {expected}, not {self.rows()}")

    def test_names_and_sizes_are_read_as_categories_expand(self):
        headers = [Atspi.Table.get_column_header(self.tree, c).get_name() for c in range(2)]
        self.assertEqual(headers, ["Name", "Size"])
        self.wait_rows(shown([]))
        for name, _ in self.cells():
            self.assertTrue(q.has_state(name, Atspi.StateType.EXPANDABLE), name.get_name())
            self.assertFalse(q.has_state(name, Atspi.StateType.EXPANDED), name.get_name())

        # The tree has the focus: the last category, opened with Right.
        q.press("End", "Right")
        self.wait_rows(shown(["Sound Files (.VOC & .WAV)"]))
        cells = self.cells()
        self.assertTrue(q.has_state(cells[2][0], Atspi.StateType.EXPANDED))
        for entry in cells[3:]:
            parents = q.relation_targets(entry[0], Atspi.RelationType.NODE_CHILD_OF)
            self.assertEqual([p.get_name() for p in parents], ["Sound Files (.VOC & .WAV)"])

        # The first one with "+", and the keys reach its entries by name.
        q.press("Home", "plus")
        self.wait_rows(shown(["Art Files (.ART)", "Sound Files (.VOC & .WAV)"]))
        q.type_text("tiles002")
        q.wait_for(lambda: q.has_state(self.cells()[2][0], Atspi.StateType.SELECTED),
                   "TILES002.ART selected by typing its name")


if __name__ == "__main__":
    q.main()
