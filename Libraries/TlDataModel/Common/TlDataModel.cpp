// TlDataModel: the document object model.
