#!/usr/bin/env python3
"""Reads an XML file with xml.etree and prints it as JSON: tag, attributes, text and children."""
import json
import sys
import xml.etree.ElementTree as ET


def convert(element):
    return {
        "tag": element.tag,
        "attrib": element.attrib,
        "text": element.text or "",
        "children": [convert(child) for child in element],
    }


def main():
    with open(sys.argv[1], "rb") as handle:
        data = handle.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        sys.exit("no UTF-8 byte-order mark")
    root = ET.fromstring(data)
    json.dump(convert(root), sys.stdout)


if __name__ == "__main__":
    main()
