"""The content generators and the pipeline that runs and checks them (see docs/content.md)."""
