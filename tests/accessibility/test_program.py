"""The main window as a screen reader reads it: the value fields with their
labels, the toolbar's buttons, the status bar and the progress bar."""

import os
import subprocess
import unittest

import quarvo_atspi as q
from quarvo_atspi import Atspi

# Art first: the tree lists the categories in this order.
ENTRIES = [
    ("TILES000.ART", b"a" * 3000),
    ("TILES001.ART", b"b" * 1234567),
    ("E1L1.MAP", b"m" * 4321),
]
FIELD_LABELS = ("File size (in bytes):", "Total number of files:", "Total file size (in bytes):")


class MainWindow(unittest.TestCase):
    def setUp(self):
        self.program = q.Program()
        self.group = q.write_group(self.program.path("SMALL.GRP"), ENTRIES)
        self.program.args = [self.group]
        self.program.start()
        self.addCleanup(self.program.close)
        self.frame = self.program.frame("SMALL.GRP - Quarvo")

    def field_texts(self):
        """The text shown beside each field label."""
        texts = {}
        for label in FIELD_LABELS:
            node = q.find(self.frame, "label", label)
            self.assertIsNotNone(node, f"no label {label!r}:\n" + "\n".join(q.dump(self.frame)))
            targets = q.relation_targets(node, Atspi.RelationType.LABEL_FOR)
            self.assertEqual(len(targets), 1, f"{label!r} labels {len(targets)} objects")
            field = targets[0]
            self.assertIn(node, q.relation_targets(field, Atspi.RelationType.LABELLED_BY))
            texts[label] = q.text_of(field)
        return texts

    def test_fields_read_with_their_labels(self):
        empty = dict.fromkeys(FIELD_LABELS, "")
        self.assertEqual(self.field_texts(), empty)
        # The tree has the focus: the first category, then its second entry.
        q.press("Home")
        category = {FIELD_LABELS[0]: "", FIELD_LABELS[1]: "2", FIELD_LABELS[2]: "1,237,567"}
        q.wait_for(lambda: self.field_texts() == category,
                   lambda: f"the category's fields {category}, not {self.field_texts()}")
        q.press("Right", "Down", "Down")
        entry = {FIELD_LABELS[0]: "1,234,567", FIELD_LABELS[1]: "", FIELD_LABELS[2]: ""}
        q.wait_for(lambda: self.field_texts() == entry,
                   lambda: f"the entry's fields {entry}, not {self.field_texts()}")


if __name__ == "__main__":
    q.main()
