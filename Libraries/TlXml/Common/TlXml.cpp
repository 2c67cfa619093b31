// TlXml: the XML binding layer.
